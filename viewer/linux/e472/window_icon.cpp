#include "viewer/linux/e472/window_icon.h"

#include <cstdint>

#include "ui/icon_file.h"

namespace viewer::e472 {

namespace {

void Append32(std::string& s, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) s += char((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string IconFileOfSize(std::string_view ico, int size) {
  for (const ui::IconFileImage& image : ui::IconFileImages(ico)) {
    if (image.width != size || image.height != size) continue;
    if (!image.inside) return {};
    // The header with a count of 1, then the image's entry with the offset of the image
    // right behind the entry.
    std::string one(ico.substr(0, 4));
    one += '\1';
    one += '\0';
    one += image.entry.substr(0, 12);
    Append32(one, std::uint32_t(one.size() + 4));
    one += image.data;
    return one;
  }
  return {};
}

}  // namespace viewer::e472
