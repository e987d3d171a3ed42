/*
 * Gives path-based readers a file on disk and the fuzz targets an independent reading of lines and
 * quotes to compare with. A ScratchFile's folder lives as long as the object, while Write
 * truncates, so no bytes of an earlier input remain. QuoteEnds returns indexes into the vector
 * SplitLines made.
 */
#include "tests/fuzz/fuzz_support.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace fuzz {

ScratchFile::ScratchFile(const std::string& name) {
  std::string pattern = (std::filesystem::temp_directory_path() / "pernoval-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern must be writable and afterwards holds the real
  // folder name.
  if (mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp", __FILE__, __LINE__);
  folder_ = pattern;
  path_ = folder_ + "/" + name;
}

ScratchFile::~ScratchFile() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void ScratchFile::Write(std::string_view bytes) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so the check below also catches a failure at that point.
  out.close();
  if (!out) Fail("writing the scratch file", __FILE__, __LINE__);
}

std::vector<std::string> SplitLines(std::string_view text, bool ctrl_z_ends, bool cut_255) {
  if (ctrl_z_ends) text = text.substr(0, text.find('\x1a'));
  std::vector<std::string> lines;
  std::size_t i = 0;
  // A final line end adds no empty line: "a\n" gives one line, "a\n\nb" gives three.
  while (i < text.size()) {
    std::size_t end = i;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    std::string line(text.substr(i, end - i));
    if (cut_255 && line.size() > 255) line.resize(255);
    lines.push_back(line);
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
      i = end + 2;
    else
      i = end + 1;
  }
  return lines;
}

std::vector<std::size_t> QuoteEnds(const std::vector<std::string>& lines) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (IsSeparator(lines[i]) || i + 1 == lines.size()) ends.push_back(i);
  return ends;
}

}  // namespace fuzz
