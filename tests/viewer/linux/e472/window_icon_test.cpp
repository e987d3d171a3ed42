// The window icon of edition 4.72: the 32 × 32 image out of the icon file of edition 4.81.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "viewer/linux/e472/window_icon.h"

namespace {

using viewer::e472::IconFileOfSize;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

unsigned ReadU32(const std::string& s, std::size_t at) {
  unsigned v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | unsigned(static_cast<unsigned char>(s[at + i]));
  return v;
}

// Two bytes and four bytes, little-endian.
std::string U16(unsigned v) {
  return {char(v & 0xFF), char(v >> 8)};
}
std::string U32(unsigned v) {
  return U16(v & 0xFFFF) + U16(v >> 16);
}

// An icon file of images of the given sizes; image i is `size` copies of the letter 'a' + i.
std::string IconFile(const std::vector<int>& sizes) {
  std::string head = U16(0) + U16(1) + U16(unsigned(sizes.size()));
  std::string images;
  const unsigned first = unsigned(6 + 16 * sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string image(std::size_t(sizes[i]), char('a' + i));
    const char side = char(sizes[i] == 256 ? 0 : sizes[i]);
    head += std::string{side, side, 0, 0} + U16(1) + U16(32) + U32(unsigned(image.size())) +
            U32(first + unsigned(images.size()));
    images += image;
  }
  return head + images;
}

TEST(WindowIcon, TheProgramsIconFileGivesItsThirtyTwoPixelImage) {
  EXPECT_EQ(viewer::e472::kWindowIconSize, 32);
  const std::string ico = ReadAll(testsupport::SourcePath("viewer/e481/moxilend.ico"));
  ASSERT_GT(ico.size(), 6u);
  const std::string one = IconFileOfSize(ico, 32);
  ASSERT_GT(one.size(), 22u);
  EXPECT_EQ(one.substr(0, 6), U16(0) + U16(1) + U16(1));
  EXPECT_EQ(one[6], char(32));
  EXPECT_EQ(one[7], char(32));
  // The image is the one the directory of the whole file names for 32 × 32.
  for (std::size_t entry = 6; entry < 6 + 16 * std::size_t(ico[4]); entry += 16) {
    if (ico[entry] != char(32)) continue;
    const std::size_t bytes = ReadU32(ico, entry + 8);
    const std::size_t offset = ReadU32(ico, entry + 12);
    EXPECT_EQ(one.substr(22), ico.substr(offset, bytes));
    EXPECT_EQ(one.substr(14, 8), U32(unsigned(bytes)) + U32(22));
  }
}

TEST(WindowIcon, PicksTheImageOfTheSizeAndRefusesWhatIsNotThere) {
  const std::string ico = IconFile({48, 32, 16});
  const std::string one = IconFileOfSize(ico, 32);
  EXPECT_EQ(one.substr(22), std::string(32, 'b'));
  EXPECT_EQ(IconFileOfSize(ico, 16).substr(22), std::string(16, 'c'));
  EXPECT_EQ(IconFileOfSize(IconFile({256}), 256).substr(22), std::string(256, 'a'));
  EXPECT_EQ(IconFileOfSize(ico, 24), "");
  EXPECT_EQ(IconFileOfSize("", 32), "");
  EXPECT_EQ(IconFileOfSize(ico.substr(0, 30), 32), "");       // directory cut short
  EXPECT_EQ(IconFileOfSize(ico.substr(0, 60), 32), "");       // image cut short
  EXPECT_EQ(IconFileOfSize("\x01" + ico.substr(1), 32), "");  // not an icon file
}

}  // namespace
