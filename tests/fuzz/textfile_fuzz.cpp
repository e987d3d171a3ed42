// The text reader against a plain split of the file's bytes: the lines read until the end
// of the file, with and without the Ctrl-Z end and the 255-byte cut, also across the
// reader's 64 KiB chunks, and the same lines again after Reset; and the quote skip against
// the line-by-line skip.
//
// Input: one flag byte (1: Ctrl-Z ends the file, 2: cut lines to 255 bytes, 4: the rest
// starts a few bytes before the end of the first chunk, that many given by the next
// byte; 8: quotes are skipped two at a time), then the file's bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

std::vector<std::string> ReadAll(platform::TextReader& reader) {
  std::vector<std::string> lines;
  while (!reader.Eof()) lines.push_back(reader.ReadLine());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::ScratchFile file("text.txt");
  fuzz::InputReader input(data, size);
  const std::uint8_t flags = input.Byte();
  std::string bytes;
  if ((flags & 4) != 0) bytes.assign((std::size_t{1} << 16) - input.Byte(), 'x');
  bytes.append(input.Rest());
  file.Write(bytes);

  const platform::TextReadOptions options = fuzz::ReadOptions(flags);
  const std::vector<std::string> expected = fuzz::SplitLines(bytes, options);

  platform::TextReader reader(options);
  FUZZ_CHECK(reader.Open(file.path()) == 0);
  FUZZ_CHECK(ReadAll(reader) == expected);
  // At the end every further line is empty and the end stays.
  FUZZ_CHECK(reader.ReadLine().empty());
  FUZZ_CHECK(reader.Eof());

  FUZZ_CHECK(reader.Reset() == 0);
  FUZZ_CHECK(ReadAll(reader) == expected);
  FUZZ_CHECK(reader.Close() == 0);

  // Quotes passed one or two at a time end where the lines that end them end.
  platform::TextReader lines(options);
  platform::TextReader quotes(options);
  FUZZ_CHECK(lines.Open(file.path()) == 0);
  FUZZ_CHECK(quotes.Open(file.path()) == 0);
  const std::uint64_t step = (flags & 8) != 0 ? 2 : 1;
  while (!lines.Eof()) {
    std::uint64_t passed = 0;
    for (; passed < step && !lines.Eof(); ++passed) {
      while (!lines.SkipLine() && !lines.Eof()) {
      }
    }
    FUZZ_CHECK(quotes.SkipQuotes(step) == passed);
    FUZZ_CHECK(quotes.Tell() == lines.Tell());
    FUZZ_CHECK(quotes.AllLinesWritten() == lines.AllLinesWritten());
  }
  FUZZ_CHECK(quotes.Eof());
  return 0;
}
