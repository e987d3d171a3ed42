// The console programs' shared helpers: one key without echo, the 16-bit zero-padded
// number and upper-casing of a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// Whether the program holds the keyboard input open itself; no program does, so every
// ReadKeyCode opens and closes it around its one key.
extern bool KeyboardHeld;

void ToolHelpersInit();

// One key, read without echo: a character gives its byte; F1 to F10 and the cursor,
// Home, End, Insert and Delete keys give 128 + their scan code; F11 and F12 give 197
// and 198. When standard input is not a console it reads one byte from it.
std::uint8_t ReadKeyCode();

// The function-key code of a key event (the mapping used by ReadKeyCode).
std::uint8_t KeyCodeOf(bool is_char, std::uint8_t ch, std::uint8_t scan_code);

// The 16-bit variant: value and width are 16-bit signed numbers (a caller's larger
// number arrives as its low 16 bits); the text is at most 255 bytes.
std::string ZeroPadNumber(std::int16_t value, std::int16_t width);

// Turns a to z into A to Z; every other byte stays.
std::string UpperCaseText(std::string_view text);

}  // namespace tools
