/*
 * Reads the range digits and maker text out of the marker block and turns digits into bounds, by a
 * strict or a lenient rule.
 */
#include "shared/range_marker.h"

#include "platform/system.h"

namespace shared {

namespace {
std::string Bytes(int first, int last) {
  const volatile unsigned char* block = kRangeMarker;
  std::string text;
  // Both ends are inclusive: 47 to 49 gives three bytes.
  for (int i = first; i <= last; ++i) text.push_back(static_cast<char>(block[i]));
  return text;
}
}  // namespace

RangeDigits ReadRangeMarker() {
  return {Bytes(47, 49), Bytes(57, 59)};
}

std::string RangeMarkerMakerText() {
  return Bytes(17, 38);
}

std::int32_t RangeBoundFromDigits(const std::string& digits) {
  if (digits.empty()) return 1;
  std::int32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 1;
    // "012" goes 0, 1, 12; "000" gives 0, not 1.
    value = value * 10 + (c - '0');
  }
  return value;
}

std::int32_t RangeBoundFromNumber(const std::string& digits) {
  return platform::ParseIntegerOr(digits, 0);
}

}  // namespace shared
