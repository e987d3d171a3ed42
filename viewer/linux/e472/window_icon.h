// The window icon of the Linux viewer 4.72: one image of the icon file of edition 4.81,
// which carries the icon in several sizes.
#pragma once

#include <string>
#include <string_view>

namespace viewer::e472 {

// The window icon's size in pixels.
inline constexpr int kWindowIconSize = 32;

// An icon file that holds only the image of `size` × `size` pixels of the icon file `ico`;
// empty when `ico` holds no such image or is not a well-formed icon file.
std::string IconFileOfSize(std::string_view ico, int size);

}  // namespace viewer::e472
