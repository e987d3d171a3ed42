/*
 * Converts between byte code pages and UTF-16 with two helpers that first measure, then convert.
 * ANSI to UTF-8 chains both, since the Windows calls convert only to or from UTF-16.
 */
#include "platform/win_text.h"

#ifdef _WIN32

#include <windows.h>

namespace platform {

namespace {
std::wstring ToWide(UINT code_page, std::string_view text) {
  // Windows treats an input length of 0 as an error, so empty text returns before the calls.
  if (text.empty()) return {};
  // Without an output buffer the call only returns the length needed, with no terminating null
  // counted.
  int n = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

std::string FromWide(UINT code_page, std::wstring_view text) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                      nullptr, nullptr);
  return out;
}
}  // namespace

std::wstring AnsiToWide(std::string_view text) {
  return ToWide(CP_ACP, text);
}

std::string WideToAnsi(std::wstring_view text) {
  return FromWide(CP_ACP, text);
}

std::string AnsiToUtf8(std::string_view text) {
  return FromWide(CP_UTF8, ToWide(CP_ACP, text));
}

}  // namespace platform

#endif
