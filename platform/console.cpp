/*
 * Reads one key and turns it into a KeyEvent, either a character byte or a PC scan code. Windows
 * delivers scan codes itself; elsewhere the terminal sends escape sequences, which DecodeEscape
 * reads byte by byte and maps to the same codes. ReadKeyEvent changes the input mode, reads, and
 * puts the old mode back before it returns. Input that is not a console skips the mode change and
 * yields plain bytes.
 */
#include "platform/console.h"

#include <cerrno>
#include <cstdio>

#include "platform/stdio.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
KeyEvent Char(std::uint8_t c) {
  KeyEvent k;
  k.ch = c;
  return k;
}
// The character stays 0 here, so a caller has to test is_char before it uses ch.
KeyEvent Function(std::uint8_t scan) {
  KeyEvent k;
  k.is_char = false;
  k.scan_code = scan;
  k.is_f11_or_f12 = scan == 87 || scan == 88;
  return k;
}

#ifndef _WIN32
int ReadByte(int fd) {
  unsigned char c;
  ssize_t n;
  // A signal that interrupts the read is no end of input, so the read is repeated. The end, an
  // error and a timeout set by ReadByteSoon all give -1.
  do {
    n = ::read(fd, &c, 1);
  } while (n < 0 && errno == EINTR);
  return n == 1 ? c : -1;
}

// Bytes that are already waiting (the rest of an escape sequence) within a short time.
int ReadByteSoon(int fd) {
  termios t;
  tcgetattr(fd, &t);
  termios quick = t;
  // With no minimum count and a time limit, read returns as soon as a byte comes, or with nothing
  // when the time is up.
  quick.c_cc[VMIN] = 0;
  quick.c_cc[VTIME] = 1;  // 0.1 s
  tcsetattr(fd, TCSANOW, &quick);
  int c = ReadByte(fd);
  // Back to the caller's blocking settings, or the next plain read would time out too.
  tcsetattr(fd, TCSANOW, &t);
  return c;
}

// The ESC byte is already consumed. If nothing follows in time, it was the Esc key itself and
// comes back as character 27; an unknown sequence gives character 0.
KeyEvent DecodeEscape(int fd) {
  int c1 = ReadByteSoon(fd);
  if (c1 < 0) return Char(27);
  if (c1 == 'O') {  // SS3: F1 to F4, Home, End
    switch (ReadByteSoon(fd)) {
      case 'P':
        return Function(59);
      case 'Q':
        return Function(60);
      case 'R':
        return Function(61);
      case 'S':
        return Function(62);
      case 'H':
        return Function(71);
      case 'F':
        return Function(79);
      default:
        return Char(0);
    }
  }
  if (c1 != '[') return Char(0);
  int num = 0;
  int c = ReadByteSoon(fd);
  if (c == '[') {  // Linux console F1 to F5: ESC [ [ A..E
    int f = ReadByteSoon(fd);
    // The letters run in step with the scan codes: 'C' gives 59 + 2 = 61, which is F3.
    if (f >= 'A' && f <= 'E') return Function(static_cast<std::uint8_t>(59 + (f - 'A')));
    return Char(0);
  }
  // Collects the number in front of the final byte: ESC [ 1 5 ~ gives 15, which is looked up under
  // '~' as scan code 63.
  while (c >= '0' && c <= '9') {
    num = num * 10 + (c - '0');
    c = ReadByteSoon(fd);
  }
  while (c == ';' || (c >= '0' && c <= '9')) c = ReadByteSoon(fd);  // modifiers
  // Modifiers are dropped by now, so ESC [ 1 ; 5 A (Ctrl+Up) gives 72 just as ESC [ A does.
  switch (c) {
    case 'A':
      return Function(72);
    case 'B':
      return Function(80);
    case 'C':
      return Function(77);
    case 'D':
      return Function(75);
    case 'H':
      return Function(71);
    case 'F':
      return Function(79);
    case 'P':
      return Function(59);
    case 'Q':
      return Function(60);
    case 'R':
      return Function(61);
    case 'S':
      return Function(62);
    case '~':
      // The numbers have gaps and cannot be computed: 15 is scan code 63, but 17 is 64, and 23
      // jumps to 87.
      switch (num) {
        case 1:
        case 7:
          return Function(71);
        case 2:
          return Function(82);
        case 3:
          return Function(83);
        case 4:
        case 8:
          return Function(79);
        case 11:
          return Function(59);
        case 12:
          return Function(60);
        case 13:
          return Function(61);
        case 14:
          return Function(62);
        case 15:
          return Function(63);
        case 17:
          return Function(64);
        case 18:
          return Function(65);
        case 19:
          return Function(66);
        case 20:
          return Function(67);
        case 21:
          return Function(68);
        case 23:
          return Function(87);
        case 24:
          return Function(88);
        default:
          return Char(0);
      }
    default:
      return Char(0);
  }
}
#endif
}  // namespace

KeyEvent ReadKeyEvent() {
  StdOutFlush();
#ifdef _WIN32
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode fails on a file or pipe, which serves as the test for redirected input.
  if (!GetConsoleMode(in, &mode)) {
    unsigned char c = 0;
    DWORD got = 0;
    if (!ReadFile(in, &c, 1, &got, nullptr) || got == 0) return Char(0);
    return Char(c);
  }
  // Mode 0 turns off line input and echo, and also the system's handling of Ctrl+C, which then
  // arrives as character 3.
  SetConsoleMode(in, 0);
  KeyEvent result;
  for (;;) {
    INPUT_RECORD rec;
    DWORD n = 0;
    if (!ReadConsoleInputA(in, &rec, 1, &n) || n == 0) {
      result = Char(0);
      break;
    }
    // Key releases and mouse, focus or window size records do not end the wait.
    if (rec.EventType != KEY_EVENT || !rec.Event.KeyEvent.bKeyDown) continue;
    const KEY_EVENT_RECORD& k = rec.Event.KeyEvent;
    unsigned char c = static_cast<unsigned char>(k.uChar.AsciiChar);
    if (c != 0) {
      result = Char(c);
      break;
    }
    WORD vk = k.wVirtualKeyCode;
    // A modifier pressed alone has no character either; without this test, Shift on the way to a
    // capital letter would count as a key.
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_CAPITAL) continue;
    result = Function(static_cast<std::uint8_t>(k.wVirtualScanCode));
    break;
  }
  SetConsoleMode(in, mode);
  return result;
#else
  if (!isatty(0)) {
    int c = ReadByte(0);
    return Char(c < 0 ? 0 : static_cast<std::uint8_t>(c));
  }
  termios saved;
  tcgetattr(0, &saved);
  termios raw = saved;
  // Signal keys are left on, so Ctrl+C still interrupts the program here.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(0, TCSANOW, &raw);
  int c = ReadByte(0);
  // The escape sequence must be decoded before the old settings return, since line mode would hold
  // its bytes back until Enter.
  KeyEvent result = c == 27 ? DecodeEscape(0) : Char(c < 0 ? 0 : static_cast<std::uint8_t>(c));
  tcsetattr(0, TCSANOW, &saved);
  return result;
#endif
}

}  // namespace platform
