/*
 * Collects output in one process-wide buffer and hands it to the system in large pieces, past the
 * C library's own stdout buffer. The write functions all end in StdOutWrite, which flushes once
 * the buffer reaches kFlushAt; UTF-8 text is converted first. Nothing here flushes at exit, so a
 * program calls StdOutFlush last or loses what is still collected. The buffer has no lock, so
 * callers on several threads must take turns.
 */
#include "platform/stdio.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/ioerror.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {

namespace {
constexpr std::size_t kFlushAt = 1 << 15;

struct StdOutState {
  std::string buffer;
  bool failed = false;
  StdOutState() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
  }
};

StdOutState& State() {
  static StdOutState state;
  return state;
}

void WriteAll(const char* data, std::size_t size) {
#ifdef _WIN32
  HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr))
      throw IoError{IoErrorFromWindows(GetLastError(), true)};
    data += written;
    size -= written;
  }
#else
  while (size > 0) {
    ssize_t n = ::write(1, data, size);
    if (n < 0) {
      // A signal came before any byte was written; the same piece is tried again.
      if (errno == EINTR) continue;
      throw IoError{IoErrorFromErrno(errno, true)};
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
#endif
}

#ifdef _WIN32
std::string Utf8ToConsole(std::string_view utf8) {
  // Only a console gets its code page; redirected output stays UTF-8.
  DWORD mode = 0;
  // GetConsoleMode fails for a file or a pipe, which is how redirection is noticed.
  if (!GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode)) return std::string(utf8);
  UINT cp = GetConsoleOutputCP();
  if (cp == 0 || cp == CP_UTF8 || utf8.empty()) return std::string(utf8);
  // The text reaches the console's code page by way of UTF-16, and each of the two steps asks for
  // its length first.
  int wn = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wn), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wn);
  int n = WideCharToMultiByte(cp, 0, wide.data(), wn, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(cp, 0, wide.data(), wn, out.data(), n, nullptr, nullptr);
  return out;
}
#endif
}  // namespace

void StdOutWrite(std::string_view bytes) {
  StdOutState& s = State();
  s.buffer.append(bytes);
  if (s.buffer.size() >= kFlushAt) StdOutFlush();
}

void StdOutWriteLine(std::string_view bytes) {
  StdOutWrite(bytes);
  StdOutWrite("\r\n");
}

void StdOutWriteUtf8(std::string_view utf8) {
#ifdef _WIN32
  StdOutWrite(Utf8ToConsole(utf8));
#else
  StdOutWrite(utf8);
#endif
}

void StdOutWriteUtf8Line(std::string_view utf8) {
  StdOutWriteUtf8(utf8);
  StdOutWrite("\r\n");
}

void StdOutFlush() {
  StdOutState& s = State();
  if (s.buffer.empty()) return;
  std::string pending;
  // Emptied before writing: if WriteAll throws, a later flush does not send the same bytes twice.
  pending.swap(s.buffer);
  WriteAll(pending.data(), pending.size());
}

void StdOutDiscard() {
  State().buffer.clear();
}

}  // namespace platform
