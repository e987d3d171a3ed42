/*
 * Reads the directory of an icon file held in memory. The size is checked first for the header and
 * then for the whole directory, so the byte readers below do no checks of their own. The results
 * are views into the caller's buffer and stay valid only as long as it does.
 */
#include "ui/icon_file.h"

#include <cstddef>
#include <cstdint>

namespace ui {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

std::uint32_t Read16(std::string_view s, std::size_t at) {
  return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8;
}

std::uint32_t Read32(std::string_view s, std::size_t at) {
  return Read16(s, at) | Read16(s, at + 2) << 16;
}

}  // namespace

std::vector<IconFileImage> IconFileImages(std::string_view ico) {
  if (ico.size() < kHeaderSize || Read16(ico, 0) != 0 || Read16(ico, 2) != 1) return {};
  const std::size_t count = Read16(ico, 4);
  if (ico.size() < kHeaderSize + count * kEntrySize) return {};
  std::vector<IconFileImage> images;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kHeaderSize + i * kEntrySize;
    IconFileImage image;
    image.width = std::uint8_t(ico[at]) == 0 ? 256 : std::uint8_t(ico[at]);
    image.height = std::uint8_t(ico[at + 1]) == 0 ? 256 : std::uint8_t(ico[at + 1]);
    image.entry = ico.substr(at, kEntrySize);
    const std::uint32_t bytes = Read32(ico, at + 8);
    const std::uint32_t offset = Read32(ico, at + 12);
    // Testing the offset first keeps the subtraction from wrapping, as the 32-bit sum offset +
    // bytes could: in a file of 100 bytes, offset 90 with 20 bytes fails because 20 > 10.
    image.inside = offset <= ico.size() && bytes <= ico.size() - offset;
    if (image.inside) image.data = ico.substr(offset, bytes);
    images.push_back(image);
  }
  return images;
}

}  // namespace ui
