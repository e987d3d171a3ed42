// The directory of icon files: the images' sizes, entries and bytes, and what is no icon
// file.
#include "ui/icon_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Le(unsigned value, int bytes) {
  std::string s;
  for (int i = 0; i < bytes; ++i) s += char((value >> (8 * i)) & 0xFF);
  return s;
}

// A directory entry: width and height byte, 32 bits per pixel, byte count and offset.
std::string Entry(unsigned char side, unsigned bytes, unsigned offset) {
  return std::string{char(side), char(side), 0, 0} + Le(1, 2) + Le(32, 2) + Le(bytes, 4) +
         Le(offset, 4);
}

TEST(IconFile, ListsTheImagesWithTheirSizesEntriesAndBytes) {
  // A 256-pixel image (side byte 0) of 3 bytes, a 16-pixel one of 2 bytes, and a 32-pixel
  // one whose bytes would run past the end of the file.
  const std::string head = Le(0, 2) + Le(1, 2) + Le(3, 2);
  const std::string ico =
      head + Entry(0, 3, 54) + Entry(16, 2, 57) + Entry(32, 9, 57) + "abc" + "de";
  const auto images = ui::IconFileImages(ico);
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].width, 256);
  EXPECT_EQ(images[0].height, 256);
  EXPECT_EQ(images[0].entry, Entry(0, 3, 54));
  EXPECT_TRUE(images[0].inside);
  EXPECT_EQ(images[0].data, "abc");
  EXPECT_EQ(images[1].width, 16);
  EXPECT_EQ(images[1].data, "de");
  EXPECT_EQ(images[2].width, 32);
  EXPECT_FALSE(images[2].inside);
  EXPECT_EQ(images[2].data, "");
}

TEST(IconFile, WhatIsNoIconFileHasNoImages) {
  const std::string one = Entry(16, 1, 22) + "x";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header cut short", Le(0, 2) + Le(1, 2)},
      {"cursor file (type 2)", Le(0, 2) + Le(2, 2) + Le(1, 2) + one},
      {"reserved word not 0", Le(1, 2) + Le(1, 2) + Le(1, 2) + one},
      {"directory cut short", Le(0, 2) + Le(1, 2) + Le(2, 2) + one},
  };
  for (const auto& c : cases) EXPECT_TRUE(ui::IconFileImages(c.bytes).empty()) << c.name;
  EXPECT_EQ(ui::IconFileImages(Le(0, 2) + Le(1, 2) + Le(1, 2) + one).size(), 1u);
}

}  // namespace
