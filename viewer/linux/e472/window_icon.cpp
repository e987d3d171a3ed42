#include "viewer/linux/e472/window_icon.h"

#include <cstdint>

namespace viewer::e472 {

namespace {

// An icon file: a 6-byte header (0, type 1, count), then one 16-byte directory entry per
// image (width, height, colours, reserved, planes, bits per pixel, byte count, offset;
// a width or height of 0 means 256), then the images.
constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kEntrySize = 16;

std::uint32_t Read16(std::string_view s, std::size_t at) {
  return std::uint32_t(std::uint8_t(s[at])) | std::uint32_t(std::uint8_t(s[at + 1])) << 8;
}

std::uint32_t Read32(std::string_view s, std::size_t at) {
  return Read16(s, at) | Read16(s, at + 2) << 16;
}

void Append32(std::string& s, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) s += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string IconFileOfSize(std::string_view ico, int size) {
  if (ico.size() < kHeaderSize || Read16(ico, 0) != 0 || Read16(ico, 2) != 1) return {};
  const std::size_t count = Read16(ico, 4);
  if (ico.size() < kHeaderSize + count * kEntrySize) return {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t entry = kHeaderSize + i * kEntrySize;
    const int width = std::uint8_t(ico[entry]) == 0 ? 256 : std::uint8_t(ico[entry]);
    const int height = std::uint8_t(ico[entry + 1]) == 0 ? 256 : std::uint8_t(ico[entry + 1]);
    if (width != size || height != size) continue;
    const std::uint32_t bytes = Read32(ico, entry + 8);
    const std::uint32_t offset = Read32(ico, entry + 12);
    if (offset > ico.size() || bytes > ico.size() - offset) return {};
    std::string one(ico.substr(0, 4));
    one += '\1';
    one += '\0';
    one += ico.substr(entry, 12);
    Append32(one, std::uint32_t(kHeaderSize + kEntrySize));
    one += ico.substr(offset, bytes);
    return one;
  }
  return {};
}

}  // namespace viewer::e472
