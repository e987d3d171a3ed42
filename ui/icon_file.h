// The directory of an icon file (.ico): a 6-byte header (0, type 1, count), then one
// 16-byte entry per image (width, height, colours, reserved, planes, bits per pixel, byte
// count, offset; a width or height of 0 means 256), then the images.
#pragma once

#include <string_view>
#include <vector>

namespace ui {

struct IconFileImage {
  int width = 0;
  int height = 0;
  // The image's 16-byte directory entry.
  std::string_view entry;
  // The image's bytes; empty when the entry points outside the file (inside is false).
  std::string_view data;
  bool inside = false;
};

// The images of an icon file in the order of its directory; empty when `ico` is no icon
// file or its directory is cut short.
std::vector<IconFileImage> IconFileImages(std::string_view ico);

}  // namespace ui
