#include "tools/common/tool_helpers.h"

#include "platform/console.h"
#include "platform/textfile.h"
#include "shared/quote_file.h"

namespace tools {

bool KeyboardHeld = false;

void ToolHelpersInit() {
  KeyboardHeld = false;
}

std::uint8_t KeyCodeOf(bool is_char, std::uint8_t ch, std::uint8_t scan_code) {
  if (is_char) return ch;
  if (scan_code == 87) return 197;  // F11
  if (scan_code == 88) return 198;  // F12
  return static_cast<std::uint8_t>(128 + scan_code);
}

std::uint8_t ReadKeyCode() {
  // The platform opens the keyboard input in raw mode for the one key and restores the
  // normal line mode before it returns (KeyboardHeld is never set).
  platform::KeyEvent key = platform::ReadKeyEvent();
  return KeyCodeOf(key.is_char, key.ch, key.scan_code);
}

std::string ZeroPadNumber(std::int16_t value, std::int16_t width) {
  return platform::Cut255(shared::ZeroPadNumber(value, width));
}

std::string UpperCaseText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace tools
