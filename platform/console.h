// Single-key input without echo. On a console or terminal one key event is read with
// the input in raw mode and the normal line mode restored afterwards; when standard
// input is not a console (a file or a pipe) one byte is read from it.
#pragma once

#include <cstdint>

namespace platform {

struct KeyEvent {
  bool is_char = true;         // a character key (or a byte read from redirected input)
  std::uint8_t ch = 0;         // the character's byte as the console delivers it
  std::uint8_t scan_code = 0;  // PC keyboard scan code of a function key
  bool is_f11_or_f12 = false;  // F11 (scan 87) and F12 (scan 88)
};

// Standard output is flushed first, so a prompt is seen before the wait. At the end of
// redirected input the result is the character 0.
KeyEvent ReadKeyEvent();

}  // namespace platform
