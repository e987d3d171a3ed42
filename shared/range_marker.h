// The RangeMarker: a 60-byte block in the program's constant data, stored as a
// length-prefixed text (one byte 60 in front), that holds the lowest and the highest
// quote file number the program picks from. Carvelin rewrites the six digits in a
// program file; the program reads them from these very bytes at every start.
//
//   bytes  1-16  00 11 22 ... EE FF
//   bytes 17-38  the maker text (22 bytes)
//   bytes 39-60  " - VON=<ddd> BIS=<ddd>"
#pragma once

#include <cstdint>
#include <string>

namespace shared {

inline constexpr int kRangeMarkerSize = 60;
inline constexpr int kRangeMarkerPatternSize = 38;

// Defined once per program with PERNOVAL_DEFINE_RANGE_MARKER; index 0 is the length byte.
extern const unsigned char kRangeMarker[kRangeMarkerSize + 1];

struct RangeDigits {
  std::string von;  // bytes 47 to 49
  std::string bis;  // bytes 57 to 59
};

// Reads the digits of this program's own marker (through a volatile view, so the
// compiler never folds the digits of the build into the code).
RangeDigits ReadRangeMarker();

// Bytes 17 to 38 of this program's own marker.
std::string RangeMarkerMakerText();

// How a program reads a bound from the marker's three digits. The viewers 4.81 and 4.72:
// the value of the digits; 1 when they are empty or not all digits.
std::int32_t RangeBoundFromDigits(const std::string& digits);
// The viewer 4.67 and zitat: the digits read as a whole number (leading blanks and a
// sign accepted); 0 when they do not read as one.
std::int32_t RangeBoundFromNumber(const std::string& digits);

}  // namespace shared

// The 16 fixed bytes and the maker text: the first 38 bytes by which Carvelin finds the
// block. The maker text is exactly 22 bytes.
#define PERNOVAL_RANGE_MARKER_HEAD                                                                \
  0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF, \
      'K', 'e', 's', 't', 'r', 'u', 'm', ' ', 'Z', 'i', 't', 'a', 't', 'e', '-', 'S', 'e', 'r',   \
      'v', 'i', 'c', 'e'

// Defines the program's marker with the VON and BIS digits given as six characters.
#define PERNOVAL_DEFINE_RANGE_MARKER(v1, v2, v3, b1, b2, b3)        \
  namespace shared {                                                \
  extern const unsigned char kRangeMarker[kRangeMarkerSize + 1] = { \
      60,  PERNOVAL_RANGE_MARKER_HEAD,                              \
      ' ', '-',                                                     \
      ' ', 'V',                                                     \
      'O', 'N',                                                     \
      '=', '<',                                                     \
      v1,  v2,                                                      \
      v3,  '>',                                                     \
      ' ', 'B',                                                     \
      'I', 'S',                                                     \
      '=', '<',                                                     \
      b1,  b2,                                                      \
      b3,  '>'};                                                    \
  }
