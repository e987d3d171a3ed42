// The patcher's marker search against a naive search: the first end position e from 1 to
// count (never beyond ReadCount) at which the pattern's bytes end, the position e + 1
// after it, and nothing found for an empty pattern or one longer than the bytes searched.
//
// Input: the pattern's length (one byte), the number of bytes to search (two bytes),
// the pattern, then the block's bytes.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "tests/fuzz/fuzz_support.h"
#include "tools/common/file_patcher.h"

namespace {

// The first end position of the pattern within positions 1 to searched; 0 for none.
std::size_t NaiveEnd(const unsigned char* block, std::size_t searched, std::string_view pattern) {
  const std::size_t length = pattern.size();
  if (length == 0) return 0;
  for (std::size_t e = length; e <= searched; ++e) {
    bool match = true;
    for (std::size_t i = 0; i < length && match; ++i)
      match = block[e - length + i] == static_cast<unsigned char>(pattern[i]);
    if (match) return e;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace patcher = tools::patcher;
  fuzz::InputReader input(data, size);
  const std::size_t pattern_length = input.Byte();
  const auto count = static_cast<std::uint16_t>(input.Byte() | (input.Byte() << 8));
  std::string_view rest = input.Rest();
  const std::string_view pattern = rest.substr(0, std::min(pattern_length, rest.size()));
  rest.remove_prefix(pattern.size());
  const std::size_t block_size = std::min<std::size_t>(rest.size(), patcher::kBlockSize);

  std::memcpy(patcher::BlockBuffer, rest.data(), block_size);
  patcher::ReadCount = static_cast<std::uint16_t>(block_size);
  const std::size_t searched = std::min<std::size_t>(count, block_size);
  const std::size_t end = NaiveEnd(patcher::BlockBuffer, searched, pattern);

  const std::uint16_t position = patcher::FindPattern(count, pattern);
  FUZZ_CHECK(patcher::PatternFound == (end != 0));
  FUZZ_CHECK(position == (end == 0 ? 0 : end + 1));
  if (end != 0) {
    // The bytes before the position are the pattern.
    const auto from = static_cast<std::uint16_t>(end - pattern.size() + 1);
    FUZZ_CHECK(patcher::GetBufferText(from, static_cast<std::uint16_t>(end)) == pattern);
  }
  return 0;
}
