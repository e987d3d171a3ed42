// CodePages: converts bytes and texts between the OEM code page (code page 850, the
// console's) and the ANSI code page (Windows-1252). The data is a constant text table with
// one row per OEM byte that names the ANSI byte of the same character and the direction
// in which the pair may be used; at start two byte maps are built from it. A byte without
// an entry passes unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// Rows 0 to 255 of 19 characters each. Row 0 is the heading; rows 1 to 255 have fixed
// columns (positions counted from 1): 1-3 NR, 5 CHR, 9-11 ANS (three digits or blanks),
// 13-15 OEM, 17 RIC (A: to ANSI only, O: to OEM only, B: both ways, blank: no pair).
inline constexpr int kCodePageRowLength = 19;
extern const char CodePageTable[256][kCodePageRowLength + 1];

// The byte maps; an entry of 0 means no entry.
extern std::int16_t OemToAnsiTable[256];
extern std::int16_t AnsiToOemTable[256];

// Fills both maps from CodePageTable.
void BuildCodePageTables();
// Module initialisation: builds the maps.
void CodePagesInit();

std::uint8_t ByteToAnsi(std::uint8_t b);
std::uint8_t ByteToOem(std::uint8_t b);
// Every byte converted; the length does not change.
std::string TextToAnsi(std::string_view text);
std::string TextToOem(std::string_view text);

}  // namespace tools
