#include "shared/range_marker.h"

namespace shared {

namespace {
std::string Bytes(int first, int last) {
  const volatile unsigned char* block = kRangeMarker;
  std::string text;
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

}  // namespace shared
