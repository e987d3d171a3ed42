// What the fuzz targets share: a check that stops the run with a report (libFuzzer keeps
// the input that made it stop), a scratch file for the readers that read from a path, and
// the plain line split that the readers' rules are checked against.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textfile.h"

namespace fuzz {

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
}

#define FUZZ_CHECK(cond) ((cond) ? static_cast<void>(0) : ::fuzz::Fail(#cond, __FILE__, __LINE__))

// A file in a folder of its own, made once per process and removed at its end.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  const std::string& path() const { return path_; }
  const std::string& folder() const { return folder_; }
  // Replaces the file's content with the bytes.
  void Write(std::string_view bytes) const;

 private:
  std::string folder_;
  std::string path_;
};

// The lines of a text: a line ends at CR LF, LF or a lone CR, the last needs no line end;
// with ctrl_z_ends the text ends before its first byte 26; with cut_255 each line keeps
// its first 255 bytes.
std::vector<std::string> SplitLines(std::string_view text, bool ctrl_z_ends, bool cut_255);
inline std::vector<std::string> SplitLines(std::string_view text,
                                           const platform::TextReadOptions& options) {
  return SplitLines(text, options.ctrl_z_ends_file, options.cut_lines_255);
}

// A quote file's separator line: its first three characters are "###".
inline bool IsSeparator(std::string_view line) {
  return line.size() >= 3 && line[0] == '#' && line[1] == '#' && line[2] == '#';
}

// The lines that end a quote: separator lines and the last line.
std::vector<std::size_t> QuoteEnds(const std::vector<std::string>& lines);

// The reader's options from the flag byte of an input: 1, Ctrl-Z ends the file; 2, lines
// are cut to 255 bytes.
inline platform::TextReadOptions ReadOptions(std::uint8_t flags) {
  platform::TextReadOptions options;
  options.ctrl_z_ends_file = (flags & 1) != 0;
  options.cut_lines_255 = (flags & 2) != 0;
  return options;
}

// Reads little-endian numbers off the front of the input.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size)
      : rest_(reinterpret_cast<const char*>(data), size) {}
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const auto b = static_cast<std::uint8_t>(rest_.front());
    rest_.remove_prefix(1);
    return b;
  }
  std::uint32_t Word32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t{Byte()} << (8 * i);
    return v;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace fuzz
