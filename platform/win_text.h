// Conversions between the ANSI code page, in which the programs hold file names, and the
// 16-bit texts of the Windows API. Windows builds only.
#pragma once

#ifdef _WIN32

#include <string>
#include <string_view>

namespace platform {

std::wstring AnsiToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
// The ANSI text as UTF-8 (for libraries that take UTF-8 file names).
std::string AnsiToUtf8(std::string_view text);

}  // namespace platform

#endif
