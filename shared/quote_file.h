// The quote-file rules that every reader follows: the count line, the separator line,
// SkipQuoteLine and the zero-padded numbers of file names and labels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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
// The same rule for a reader that does not need the line afterwards: passes over the next
// line without keeping it.
void PassQuoteLine(platform::TextReader& file, std::int32_t& counter, std::int32_t& remaining);

// The decimal text of value with zeros in front up to width; nothing is cut, and the
// zeros go in front of a minus sign (-5, 3 gives "0-5"). The 32-bit variant of the
// viewers.
std::string ZeroPadNumber(std::int32_t value, std::int32_t width);

// "zitate." followed by the file number with three digits.
inline std::string QuoteFileName(std::int32_t file_number) {
  return "zitate." + ZeroPadNumber(file_number, 3);
}

}  // namespace shared
