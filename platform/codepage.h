// Single-byte code pages to UTF-8: Windows-1252 (the ANSI code page of the quote files)
// and code page 850 (the OEM code page).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The Unicode code point of one byte.
char32_t Cp1252ToUnicode(unsigned char byte);
char32_t Cp850ToUnicode(unsigned char byte);

std::string Cp1252ToUtf8(std::string_view bytes);
std::string Cp850ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t cp);

// A file name as the programs hold it (in the ANSI code page on Windows, as the system's
// bytes elsewhere) in UTF-8, for libraries that take UTF-8 file names.
std::string FileNameToUtf8(std::string_view name);

}  // namespace platform
