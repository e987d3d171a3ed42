/*
 * Splits text into lines and addresses UTF-8 by code point instead of by byte. SequenceLength sets
 * the step for all the UTF-8 functions, so they agree on how malformed bytes count. TextOffsets
 * translates between code points and native positions through a table that its user fills.
 */
#include "ui/text.h"

#include <algorithm>

namespace ui {

namespace {

// Byte length of the code point that starts with lead (1 for a malformed byte).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t n = 1;
  // Lead bytes from 0xF8 up fall through to the next branch and count as one byte; continuation
  // bytes, 0x80 to 0xBF, match no branch and keep 1.
  if (lead >= 0xF0 && lead < 0xF8) {
    n = 4;
  } else if (lead >= 0xE0) {
    n = lead < 0xF0 ? 3 : 1;
  } else if (lead >= 0xC0) {
    n = 2;
  }
  // A sequence cut off by the end of the text counts byte by byte, which also keeps the loop below
  // inside the text.
  if (at + n > text.size()) return 1;
  for (std::size_t i = 1; i < n; ++i) {
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Byte offset of code point index (text.size() when past the end).
std::size_t ByteOffset(std::string_view text, std::size_t index) {
  std::size_t at = 0;
  while (index > 0 && at < text.size()) {
    at += SequenceLength(text, at);
    --index;
  }
  return at;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++i;
      start = i;
    } else {
      ++i;
    }
  }
  // Text ending in a break leaves start at its size, so "a\n" gives one line and not two.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size(); at += SequenceLength(text, at)) ++n;
  return n;
}

std::vector<std::string> Utf8CodePoints(std::string_view text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t n = SequenceLength(text, at);
    out.emplace_back(text.substr(at, n));
    at += n;
  }
  return out;
}

std::string Utf8Substr(std::string_view text, std::size_t start, std::size_t length) {
  const std::size_t from = ByteOffset(text, start);
  // The second offset is counted from the first, so the leading part is not walked twice.
  const std::size_t to = from + ByteOffset(text.substr(from), length);
  return std::string(text.substr(from, to - from));
}

int TextOffsets::ToNative(int code_point) const {
  if (code_point <= 0 || offsets_.empty()) return 0;
  if (static_cast<std::size_t>(code_point) >= offsets_.size()) return offsets_.back();
  return offsets_[static_cast<std::size_t>(code_point)];
}

int TextOffsets::ToCodePoint(int native) const {
  // The binary search needs positions added in ascending order. With offsets 0, 1, 3 the native
  // position 2 gives code point 2.
  auto it = std::lower_bound(offsets_.begin(), offsets_.end(), native);
  return static_cast<int>(it - offsets_.begin());
}

}  // namespace ui
