// UTF-8 text helpers of the widget layer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The lines of a text; CR LF, LF and a lone CR each end a line. A line break at the very
// end starts no further line; an empty text has no lines.
std::vector<std::string> SplitLines(std::string_view text);

// The number of code points of a UTF-8 text (a malformed byte counts as one).
std::size_t Utf8Length(std::string_view text);

// The code points of a UTF-8 text, each as its own UTF-8 string (a malformed byte is one).
std::vector<std::string> Utf8CodePoints(std::string_view text);

// The part of a UTF-8 text from code point start, length code points long (both clamped
// to the text).
std::string Utf8Substr(std::string_view text, std::size_t start, std::size_t length);

// Where the code points of a component's text stand in a native widget's own text (which
// may count in other units and write line breaks differently): entry i is the native
// position of code point i, the last entry the native end of the text.
class TextOffsets {
 public:
  // Starts a new mapping; Add the native position of each code point, then of the end.
  void Clear() { offsets_.clear(); }
  void Add(int native) { offsets_.push_back(native); }
  // The native position of a code point (clamped to the text).
  int ToNative(int code_point) const;
  // The code point at (or just after) a native position.
  int ToCodePoint(int native) const;

 private:
  std::vector<int> offsets_{0};
};

}  // namespace ui
