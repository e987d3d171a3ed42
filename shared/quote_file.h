// The quote-file rules that every reader follows: the count line, the separator line,
// SkipQuoteLine and the zero-padded numbers of file names and labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"

namespace shared {

// A line whose first three characters are "###".
inline bool IsSeparatorLine(std::string_view line) {
  return line.substr(0, 3) == "###";
}

struct CountLine {
  bool is_count_line = false;  // first and last character are "~"
  bool parsed = false;         // the text between the tildes is a whole number
  std::int32_t count = 0;      // that number, when parsed
};

// Reads a first line as a count line. The count is usable when `parsed` and count > 0;
// parsed with count 0 is the zero count line.
CountLine ParseCountLine(std::string_view line);

// Reads the next line into `current`; when it is a separator line or the file has ended
// after it, counter + 1 and remaining - 1.
void SkipQuoteLine(platform::TextReader& file, std::string& current, std::int32_t& counter,
                   std::int32_t& remaining);
// The same rule for a reader that does not need the lines: passes over up to `quotes`
// quotes without keeping their lines, stopping at the end of the file; counter + n and
// remaining - n for the n quotes passed.
void PassQuotes(platform::TextReader& file, std::int32_t quotes, std::int32_t& counter,
                std::int32_t& remaining);

// Places where quotes begin, noted while a file is counted, so that a later pass can go
// to a place near the quote it wants instead of reading from the top. Holds at most
// kMaxPlaces places spread evenly over the file (every stride-th quote, the stride
// doubling as the file goes on) and always the two latest places noted (a count that
// stops at a wanted quote has noted where the quote before it ends).
class QuoteStarts {
 public:
  static constexpr std::size_t kMaxPlaces = 1024;
  struct Place {
    std::int32_t passed = 0;   // quotes that lie before the place
    std::uint64_t offset = 0;  // the place in the file
  };
  // Notes that `passed` quotes end before `offset` (passed grows from call to call).
  void Note(std::int32_t passed, std::uint64_t offset);
  // The next number of quotes after `passed` whose place would be kept among the places
  // spread over the file (a count need not note the places between).
  std::int32_t NextKept(std::int32_t passed) const { return (passed / stride_ + 1) * stride_; }
  // The noted place with the most quotes before it, at most `quotes` of them; passed 0
  // when there is none.
  Place Before(std::int32_t quotes) const;

 private:
  std::vector<Place> places_;
  std::int32_t stride_ = 1;
  Place latest_;
  Place previous_;
};

// The decimal text of value with zeros in front up to width; nothing is cut, and the
// zeros go in front of a minus sign (-5, 3 gives "0-5"). The 32-bit variant of the
// viewers.
std::string ZeroPadNumber(std::int32_t value, std::int32_t width);

// "zitate." followed by the file number with three digits.
inline std::string QuoteFileName(std::int32_t file_number) {
  return "zitate." + ZeroPadNumber(file_number, 3);
}

}  // namespace shared
