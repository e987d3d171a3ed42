// The quote-file rules against plain models: the count line, the separator line,
// ZeroPadNumber, and SkipQuoteLine both counting a file's quotes and passing over quotes
// to reach one.
//
// Input: one flag byte (1: Ctrl-Z ends the file, 2: cut lines to 255 bytes), the number of
// the quote to reach less one (one byte), ZeroPadNumber's value (four bytes) and width (one byte,
// signed), then the bytes that are the first line, the line tested as a separator and the
// quote file.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"
#include "shared/quote_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Leading blanks, at most one sign, then one or more digits and nothing else, in the range
// of a 32-bit number.
bool ModelParse(std::string_view text, std::int32_t& value) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  if (text.size() > 10) return false;
  std::int64_t magnitude = 0;
  std::from_chars(text.data(), text.data() + text.size(), magnitude);
  const std::int64_t v = negative ? -magnitude : magnitude;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

void CheckCountLine(std::string_view line) {
  const shared::CountLine got = shared::ParseCountLine(line);
  const bool is_count_line = !line.empty() && line.front() == '~' && line.back() == '~';
  FUZZ_CHECK(got.is_count_line == is_count_line);
  std::int32_t value = 0;
  const bool parsed =
      is_count_line && line.size() >= 2 && ModelParse(line.substr(1, line.size() - 2), value);
  FUZZ_CHECK(got.parsed == parsed);
  if (parsed) FUZZ_CHECK(got.count == value);
}

void CheckZeroPad(std::int32_t value, std::int32_t width) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  std::string expected = digits;
  while (static_cast<std::int32_t>(expected.size()) < width) expected.insert(0, "0");
  FUZZ_CHECK(shared::ZeroPadNumber(value, width) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("zitate.001");
  fuzz::InputReader input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::int32_t target = 1 + input.Byte();
  const auto pad_value = static_cast<std::int32_t>(input.Word32());
  const auto pad_width = static_cast<std::int32_t>(static_cast<std::int8_t>(input.Byte()));
  const std::string_view bytes = input.Rest();

  CheckZeroPad(pad_value, pad_width);
  FUZZ_CHECK(shared::IsSeparatorLine(bytes) == fuzz::IsSeparator(bytes));

  const platform::TextReadOptions options = fuzz::ReadOptions(flags);
  const std::vector<std::string> lines = fuzz::SplitLines(bytes, options);
  CheckCountLine(lines.empty() ? std::string_view() : std::string_view(lines.front()));
  const std::vector<std::size_t> ends = fuzz::QuoteEnds(lines);
  file.Write(bytes);

  // Counting from the top of the file.
  platform::TextReader reader(options);
  FUZZ_CHECK(reader.Open(file.path()) == 0);
  std::string current;
  std::int32_t counter = 0;
  std::int32_t remaining = 0;
  while (!reader.Eof()) shared::SkipQuoteLine(reader, current, counter, remaining);
  FUZZ_CHECK(counter == static_cast<std::int32_t>(ends.size()));
  FUZZ_CHECK(remaining == -counter);

  // Passing over the quotes before quote `target`.
  FUZZ_CHECK(reader.Reset() == 0);
  counter = 0;
  remaining = target - 1;
  while (remaining > 0 && !reader.Eof()) shared::SkipQuoteLine(reader, current, counter, remaining);
  if (target - 1 <= static_cast<std::int32_t>(ends.size())) {
    FUZZ_CHECK(counter == target - 1 && remaining == 0);
    const std::size_t next = target <= 1 ? 0 : ends[static_cast<std::size_t>(target - 2)] + 1;
    if (next < lines.size()) {
      FUZZ_CHECK(!reader.Eof());
      FUZZ_CHECK(reader.ReadLine() == lines[next]);
    } else {
      FUZZ_CHECK(reader.Eof());
    }
  } else {
    FUZZ_CHECK(reader.Eof());
    FUZZ_CHECK(counter == static_cast<std::int32_t>(ends.size()));
  }
  return 0;
}
