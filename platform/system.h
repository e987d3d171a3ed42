// Environment, clock, random numbers, number parsing and the command line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder separator that the programs append to a folder.
#ifdef _WIN32
inline constexpr char kPathDelim = '\\';
#else
inline constexpr char kPathDelim = '/';
#endif

// The value of an environment variable whose name matches `name` in any case (an
// exact match wins); empty when it is unset.
std::string GetEnvAnyCase(std::string_view name);

// Milliseconds since the system started (wraps like the Windows tick count).
std::uint32_t TickCountMs();
// The current time in whole seconds since 1970.
std::int64_t ClockSeconds();

// The run-time library's random generator: one global generator; the same seed gives
// the same numbers on every build.
void RandSeed(std::uint32_t seed);
std::uint32_t CurrentRandSeed();
// A whole number from 0 to n - 1; 0 for n <= 0.
std::int32_t Random(std::int32_t n);
// Seeds from the millisecond tick count (Windows programs) or the clock in seconds.
void RandomizeFromTick();
void RandomizeFromSeconds();

// Parses a whole number: leading blanks and one sign are accepted, then decimal
// digits only; an empty text, any other character and an overflow of 32 bits fail.
bool ParseInteger(std::string_view text, std::int32_t& value);

// The parsed number, or `fallback` when the text does not parse.
inline std::int32_t ParseIntegerOr(std::string_view text, std::int32_t fallback) {
  std::int32_t value = 0;
  return ParseInteger(text, value) ? value : fallback;
}

// The low 16 bits of a number read as a signed number (70000 -> 4464, 40000 -> -25536).
inline std::int16_t Low16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
}

// The command-line parameters (without the program name), as byte strings.
void SetCommandLine(int argc, char** argv);
const std::vector<std::string>& Parameters();
// Parameter i counted from 1; empty when absent.
std::string ParamStr(std::size_t i);

}  // namespace platform
