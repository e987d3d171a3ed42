// The reader's fast paths (skipping a line, taking runs of lines already in written form,
// copying lines, moving to an offset) and the vector line-end search, each checked
// against the plain line-by-line reader on inputs that stress the buffer edges.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/line_scan.h"
#include "platform/textfile.h"
#include "tests/support/process.h"

namespace {

using platform::TextReader;
using platform::TextReadOptions;
using platform::TextWriter;

// The inputs are laid out around this number. If the reader's buffer size changes and this does
// not, the tests still pass, but the critical bytes no longer fall on a refill.
constexpr std::size_t kChunk = 1 << 16;  // the reader's buffer size

// The name is used only in failure messages; the bytes go into the test file as they stand.
struct Input {
  std::string name;
  std::string bytes;
};

// Inputs whose line ends, separators and byte 26 fall on the edges of the read buffer.
std::vector<Input> TrickyInputs() {
  // One byte short of a buffer: the next byte appended has index 65535, the last in the first
  // buffer, and the one after it opens the second.
  const std::string fill(kChunk - 1, 'q');
  // The filler lengths place the critical bytes. With kChunk - 3 letters, CR LF takes 65533 and
  // 65534, so the first hash is the buffer's last byte and the other two come after the refill.
  // The literal with byte 26 before a "c" is written in two pieces because c is a hex digit and
  // would otherwise be read as part of the escape.
  std::vector<Input> inputs = {
      {"cr at the buffer end, lf in the next", fill + "\r\nnext\r\n"},
      {"lone cr at the buffer end", fill + "\rnext\r\n"},
      {"cr as the last byte of the file", fill + "\r"},
      {"lf at the buffer start", std::string(kChunk, 'q') + "\nnext"},
      {"separator split by the buffer end", std::string(kChunk - 3, 'q') + "\r\n###x\r\nb\r\n"},
      {"two hashes then the buffer end", std::string(kChunk - 4, 'q') + "\r\n##\r\n###\r\n"},
      {"ctrl-z in a line",
       "a\r\n###\r\nb\x1a"
       "c\r\n###\r\n"},
      {"ctrl-z after a line end", "a\r\n###\r\n\x1a###\r\n"},
      {"ctrl-z at the buffer start", std::string(kChunk - 2, 'q') + "\r\n\x1a###"},
      {"separator without line end at the end", "a\r\n###"},
      {"short hash lines", "#\r\n##\r\n###\r\n#x#\r\n###\n###\r"},
      {"lines over 255 bytes", std::string(300, 'x') + "\r\n###" + std::string(400, 'y') + "\r\n" +
                                   std::string(255, 'z') + "\r\n" + std::string(256, 'w') + "\r\n"},
      {"a line over three buffers", "###" + std::string(3 * kChunk + 17, 'L') + "\r\nend\r\n"},
      {"empty lines and mixed ends", "\r\n\r\n\n\r\r\n###\n\r###\r\n\r\n"},
      {"empty file", ""},
  };
  // CR LF split by the end of a 64-byte block, also of the last one before the tail (a
  // sweep over the buffer starts after the first line).
  for (std::size_t k : {62, 63, 64, 127}) {
    // The first line takes three bytes, so a sweep behind it starts at byte 3. With k = 63 the CR
    // is then byte 63 of its block and the LF opens the next one. The trailing k % 3 line feeds
    // (two for 62, none for 63, one for 64 and 127) add empty lines ended by LF alone.
    inputs.push_back({"cr lf after " + std::to_string(k) + " bytes",
                      "q\r\n" + std::string(k, 'x') + "\r\nab\r\n" + std::string(k % 3, '\n')});
  }
  // Many lines of all lengths and ends, across several refills.
  std::mt19937 rnd(4711);
  // The seed is fixed and the generator's raw output is reduced with %, not through a library
  // distribution, so every run builds the same file and a failure can be repeated.
  std::string mixed;
  while (mixed.size() < 3 * kChunk) {
    // Lengths of 0 to 599 give empty lines as well as many beyond the 255-byte cut.
    const std::size_t length = rnd() % 600;
    mixed += rnd() % 5 == 0 ? "###" : "";
    mixed += std::string(length, static_cast<char>('a' + rnd() % 26));
    // Three of the five entries are CR LF, so runs of lines in written form occur but are broken
    // often. A lone CR followed by an empty piece ended by LF merges into one CR LF; that does no
    // harm, as expected results come from reading the file, not from counting the pieces.
    const char* ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r"};
    mixed += ends[rnd() % 5];
  }
  inputs.push_back({"random lines", mixed});
  return inputs;
}

// Three of the four combinations: cutting at 255 is tried only together with byte 26 ending the
// file.
const TextReadOptions kOptions[] = {
    {.ctrl_z_ends_file = true, .cut_lines_255 = false},
    {.ctrl_z_ends_file = true, .cut_lines_255 = true},
    {.ctrl_z_ends_file = false, .cut_lines_255 = false},
};

std::string OptionsName(TextReadOptions o) {
  return std::string(o.ctrl_z_ends_file ? "ctrl-z ends" : "ctrl-z plain") +
         (o.cut_lines_255 ? ", cut" : "");
}

// GoogleTest builds a new fixture object for each test, so the tests do not share dir_; within one
// test all inputs go through the same folder.
class ReaderPaths : public ::testing::Test {
 protected:
  // Each call overwrites the same file, so a path returned earlier then names the new bytes. The
  // looping tests declare their readers inside the loop body, so that none outlives its input.
  std::string Path(const std::string& bytes) {
    testsupport::WriteFileBytes(dir_ / "f", bytes);
    return dir_ / "f";
  }
  testsupport::TempDir dir_;
};

// Two readers go through the same file in step, one reading and one skipping, and are compared
// after every line, so a failure names the first line where they part.
TEST_F(ReaderPaths, SkipLineAgreesWithReadLine) {
  for (const auto& input : TrickyInputs()) {
    for (const auto options : kOptions) {
      const std::string where = input.name + " / " + OptionsName(options);
      const std::string path = Path(input.bytes);
      TextReader plain(options);
      TextReader skip(options);
      ASSERT_EQ(plain.Open(path), 0);
      ASSERT_EQ(skip.Open(path), 0);
      std::string line;
      int n = 0;
      while (!plain.Eof()) {
        ASSERT_FALSE(skip.Eof()) << where << ", line " << n;
        plain.ReadLine(line);
        bool empty = false;
        // substr(0, 3) also works on lines shorter than three bytes: "##" stays "##" and is no
        // separator, while "###x" is one.
        EXPECT_EQ(skip.SkipLine(&empty), line.substr(0, 3) == "###") << where << ", line " << n;
        EXPECT_EQ(empty, line.empty()) << where << ", line " << n;
        // The offset shows what the line's content cannot: if a skip took a CR at the buffer's end
        // but left the LF behind it, Tell would be one byte short.
        EXPECT_EQ(skip.Tell(), plain.Tell()) << where << ", line " << n;
        ++n;
      }
      // The loop stops when the plain reader ends, so it remains to check that the skipping reader
      // has ended too.
      EXPECT_TRUE(skip.Eof()) << where;
    }
  }
}

TEST_F(ReaderPaths, SkipQuotesAgreesWithTheSkipLineLoop) {
  std::vector<Input> inputs = TrickyInputs();
  // Separator lines at every place of a 64-byte block and of the buffer's end, also
  // hashes cut by them, and long separator lines.
  std::string placed;
  // Line lengths cycle through 0 to 130, more than two 64-byte blocks, so the hashes drift across
  // the block positions. Every third round writes a full separator, the others a single hash.
  // Every 17th adds another separator; at k = 0 it directly follows the first, with no line
  // between them.
  for (std::size_t k = 0; placed.size() < 2 * kChunk + 300; ++k) {
    placed += std::string(k % 131, 'p') + (k % 3 == 0 ? "\r\n###" : "\r\n#") + "\r\n";
    if (k % 17 == 0) placed += "###" + std::string(k % 200, 's') + "\r\n";
  }
  inputs.push_back({"separators at every offset", placed});
  for (const auto& input : inputs) {
    for (const auto options : kOptions) {
      // One quote a call, and a few at once.
      for (const std::uint64_t step : {1, 3, 1000}) {
        const std::string where =
            input.name + " / " + OptionsName(options) + " / " + std::to_string(step);
        const std::string path = Path(input.bytes);
        TextReader lines(options);
        TextReader quotes(options);
        ASSERT_EQ(lines.Open(path), 0);
        ASSERT_EQ(quotes.Open(path), 0);
        int n = 0;
        while (!lines.Eof()) {
          ASSERT_FALSE(quotes.Eof()) << where << ", quote " << n;
          std::uint64_t expected = 0;
          // A quote is the lines up to and including a separator, or up to the end of the file, so
          // a tail without separator counts as one. The input "short hash lines" holds three: "#",
          // "##", "###", then "#x#", "###", then the last "###". A step of 1000 therefore expects
          // 3 there.
          while (expected < step && !lines.Eof()) {
            // The work is done in the condition: SkipLine runs first, so each quote takes at least
            // one line, and a separator stops the loop before Eof is asked.
            while (!lines.SkipLine() && !lines.Eof()) {
            }
            ++expected;
          }
          // An ASSERT, because after a wrong count the two readers stand at different quotes and
          // every later comparison would mislead.
          ASSERT_EQ(quotes.SkipQuotes(step), expected) << where << ", quote " << n;
          ASSERT_EQ(quotes.Tell(), lines.Tell()) << where << ", quote " << n;
          // Compared after every call, not only at the end: a sweep that looks ahead must not
          // report a lone LF lying behind the quotes it has passed.
          EXPECT_EQ(quotes.AllLinesWritten(), lines.AllLinesWritten()) << where << ", quote " << n;
          n += static_cast<int>(expected);
        }
        EXPECT_TRUE(quotes.Eof()) << where;
        EXPECT_EQ(quotes.SkipQuotes(step), 0u) << where;
      }
    }
  }
}

TEST_F(ReaderPaths, SkipToEndCountsAsTheLineLoopDoes) {
  std::vector<Input> inputs = TrickyInputs();
  // LF has priority over CR: i = 3 ends with LF, i = 5 with CR, and i = 38, which fits both
  // conditions, with LF. Every line begins with "z", so a lone CR cannot merge with what follows.
  std::string short_lines;
  for (int i = 0; short_lines.size() < 3 * kChunk; ++i)
    short_lines += "z " + std::to_string(i) + (i % 7 == 3 ? "\n" : i % 11 == 5 ? "\r" : "\r\n");
  inputs.push_back({"short lines", short_lines});
  // Byte 26 stands at offset 70000, which is 4464 bytes into the second buffer, so the sweep meets
  // it only after a refill.
  inputs.push_back({"short lines, ctrl-z", short_lines.substr(0, 70000) + "\x1a" + short_lines});
  // Six bytes and kChunk - 7 letters put the CR at index 65535 and its LF into the next buffer.
  // All lines end with CR LF, so the split pair must not be taken for a lone CR.
  inputs.push_back({"short crlf lines", "a\r\nb\r\n" + std::string(kChunk - 7, 'c') + "\r\nd\r\n"});
  for (const auto& input : inputs) {
    for (const auto options : kOptions) {
      const std::string where = input.name + " / " + OptionsName(options);
      const std::string path = Path(input.bytes);
      TextReader plain(options);
      ASSERT_EQ(plain.Open(path), 0);
      std::uint64_t lines = 0;
      std::uint64_t last_at = 0;
      // The body runs before Eof is asked, so even the empty file counts as one line starting at
      // offset 0, and SkipToEnd has to return the same.
      do {
        last_at = plain.Tell();
        plain.SkipLine();
        ++lines;
      } while (!plain.Eof());
      TextReader sweep(options);
      ASSERT_EQ(sweep.Open(path), 0);
      // A start value other than 0, so that an output left unset is not taken for the right answer
      // on the empty file.
      std::uint64_t at = 99;
      EXPECT_EQ(sweep.SkipToEnd(at), lines) << where;
      EXPECT_EQ(at, last_at) << where;
      EXPECT_TRUE(sweep.Eof()) << where;
      EXPECT_EQ(sweep.AllLinesWritten(), plain.AllLinesWritten()) << where;
    }
  }
}

// What the line-by-line loop writes: every line with CR LF until the file has ended.
std::string WrittenLineByLine(const std::string& path, TextReadOptions options,
                              std::uint64_t& lines) {
  TextReader r(options);
  // EXPECT rather than ASSERT: the ASSERT macros return without a value and so do not compile in a
  // function that returns a string.
  EXPECT_EQ(r.Open(path), 0);
  std::string out;
  std::string line;
  lines = 0;
  while (!r.Eof()) {
    // ReadLine gives the line without its end, so a lone CR, a lone LF and a missing end all
    // become CR LF: "a", CR LF, "###" is written as two full lines.
    r.ReadLine(line);
    out += line + "\r\n";
    ++lines;
  }
  return out;
}

TEST_F(ReaderPaths, CopyLinesWritesWhatTheLineLoopWrites) {
  for (const auto& input : TrickyInputs()) {
    for (const auto options : kOptions) {
      const std::string where = input.name + " / " + OptionsName(options);
      const std::string path = Path(input.bytes);
      std::uint64_t expected_lines = 0;
      const std::string expected = WrittenLineByLine(path, options, expected_lines);
      TextReader r(options);
      ASSERT_EQ(r.Open(path), 0);
      TextWriter w;
      // The same output file serves every round; comparing its whole content relies on kCreate
      // starting it afresh.
      ASSERT_EQ(w.Open(dir_ / "out", platform::WriteMode::kCreate), 0);
      const std::uint64_t lines = r.CopyLines(w, ~std::uint64_t{0});
      // Closed before the file is read back, since bytes the writer still holds could be missing
      // from the comparison.
      ASSERT_EQ(w.Close(), 0);
      const std::string written = testsupport::ReadFileBytes(dir_ / "out");
      EXPECT_EQ(written, expected) << where;
      EXPECT_EQ(lines, expected_lines) << where;
      EXPECT_TRUE(r.Eof()) << where;
    }
  }
}

TEST_F(ReaderPaths, CopyLinesStopsAfterMaxLinesWhereReadLineGoesOn) {
  for (const auto& input : TrickyInputs()) {
    const std::string where = input.name;
    const std::string path = Path(input.bytes);
    TextReader plain;
    ASSERT_EQ(plain.Open(path), 0);
    std::vector<std::string> lines;
    while (!plain.Eof()) lines.push_back(plain.ReadLine());
    // Nothing, one line, half and all. For a file of one line, half is 0 again.
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, lines.size() / 2, lines.size()}) {
      // The empty file has no lines, so k = 1 could not be reached and the expected count would be
      // wrong.
      if (k > lines.size()) continue;
      TextReader r;
      ASSERT_EQ(r.Open(path), 0);
      TextWriter w;
      ASSERT_EQ(w.Open(dir_ / "out", platform::WriteMode::kCreate), 0);
      EXPECT_EQ(r.CopyLines(w, k), k) << where;
      ASSERT_EQ(w.Close(), 0);
      std::string expected;
      for (std::size_t i = 0; i < k; ++i) expected += lines[i] + "\r\n";
      EXPECT_EQ(testsupport::ReadFileBytes(dir_ / "out"), expected) << where << ", " << k;
      if (k < lines.size()) {
        // The line after the limit must still be there: a copy that takes whole runs from the
        // buffer must not use up more than k lines.
        EXPECT_EQ(r.ReadLine(), lines[k]) << where << ", " << k;
      } else {
        EXPECT_TRUE(r.Eof()) << where;
      }
    }
  }
}

TEST_F(ReaderPaths, TakeWrittenLinesGivesOnlyWholeCrLfLines) {
  const std::string path = Path("ab\r\n###\r\nlone\ncd\r\n");
  TextReader r;
  ASSERT_EQ(r.Open(path), 0);
  std::uint64_t lines = 0;
  // The limit stops this call after one line though the next is in written form too; the second
  // call, with room for ten, is stopped by the LF-ended line instead.
  EXPECT_EQ(r.TakeWrittenLines(1, lines), "ab\r\n");
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(r.TakeWrittenLines(10, lines), "###\r\n");
  EXPECT_EQ(lines, 1u);
  EXPECT_EQ(r.TakeWrittenLines(10, lines), "");  // the LF-ended line is not in written form
  EXPECT_EQ(lines, 0u);
  // The empty result has not moved the reader, so the plain call still gets the line that the fast
  // path refused.
  EXPECT_EQ(r.ReadLine(), "lone");
  EXPECT_EQ(r.TakeWrittenLines(10, lines), "cd\r\n");
  EXPECT_TRUE(r.Eof());
}

TEST_F(ReaderPaths, SeekToATellGoesOnFromThere) {
  for (const auto& input : TrickyInputs()) {
    const std::string path = Path(input.bytes);
    TextReader first;
    ASSERT_EQ(first.Open(path), 0);
    std::vector<std::uint64_t> offsets;
    std::vector<std::string> lines;
    while (!first.Eof()) {
      offsets.push_back(first.Tell());
      lines.push_back(first.ReadLine());
    }
    // The step is more than a seventh of the line count, so at most seven places are tried: 10
    // lines give 0, 2, 4, 6 and 8, and files under seven lines are tried at every line.
    for (std::size_t i = 0; i < lines.size(); i += 1 + lines.size() / 7) {
      TextReader r;
      ASSERT_EQ(r.Open(path), 0);
      // Reading first fills the buffer and moves the position, so Seek has old state to replace.
      // In a file of one line the reader has already reached the end, and Seek must make it
      // readable again.
      r.ReadLine();
      ASSERT_EQ(r.Seek(offsets[i]), 0);
      EXPECT_EQ(r.ReadLine(), lines[i]) << input.name << ", line " << i;
      if (i + 1 < lines.size()) {
        EXPECT_EQ(r.ReadLine(), lines[i + 1]) << input.name << ", line " << i + 1;
      }
    }
  }
  TextReader in;
  in.OpenStdin();
  EXPECT_NE(in.Seek(0), 0);  // standard input cannot move
}

// Whether every line of the bytes, as far as they are read (to the end or to byte 26), is
// ended by CR LF: the plain rule the reader keeps track of.
bool EveryLineEndsWithCrLf(const std::string& bytes, bool ctrl_z_ends_file) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // Byte 26 counts against the file even directly after a CR LF.
    if (c == 26 && ctrl_z_ends_file) return false;
    if (c == '\n') return false;
    if (c == '\r') {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '\n') return false;
      // Steps over the LF of the pair, so the check for LF above meets only those without a CR
      // before them. For "a", CR, LF the index goes 0, 1, 2 and the loop ends with true, as it
      // does at once for no bytes.
      ++i;
    } else if (i + 1 == bytes.size()) {
      return false;  // a last line without line end
    }
  }
  return true;
}

TEST_F(ReaderPaths, AllLinesWrittenAndCopyBytes) {
  std::vector<Input> inputs = TrickyInputs();
  inputs.push_back({"crlf lines only", "a\r\n###\r\n" + std::string(kChunk, 'w') + "\r\nz\r\n"});
  inputs.push_back({"crlf lines, lf last", "a\r\n###\r\nb\n"});
  for (const auto& input : inputs) {
    for (const auto options : kOptions) {
      const std::string where = input.name + " / " + OptionsName(options);
      const std::string path = Path(input.bytes);
      // Passing over the lines, skipped or read, tells what the plain rule tells.
      for (bool skip : {true, false}) {
        TextReader r(options);
        ASSERT_EQ(r.Open(path), 0);
        while (!r.Eof()) {
          if (skip)
            r.SkipLine();
          else
            r.ReadLine();
        }
        EXPECT_EQ(r.AllLinesWritten(), EveryLineEndsWithCrLf(input.bytes, options.ctrl_z_ends_file))
            << where << (skip ? ", skipped" : ", read");
      }
      // Some bytes after the first line go over unchanged, reading goes on behind them,
      // and then the rest goes over.
      TextReader r(options);
      ASSERT_EQ(r.Open(path), 0);
      r.ReadLine();
      // Nothing is left behind a first line that ended the file, so the copying part is left out
      // for these options.
      if (r.Eof()) continue;
      const std::uint64_t start = r.Tell();
      // About half of the rest and at least one byte: 5 of 9, 1 of 1. The stop may fall inside a
      // line or between CR and LF.
      const std::uint64_t some = (input.bytes.size() - start) / 2 + 1;
      TextWriter w;
      ASSERT_EQ(w.Open(dir_ / "out", platform::WriteMode::kCreate), 0);
      // Text written before and between the raw copies shows whether the writer keeps both kinds
      // of output in order.
      w.Write("head|");
      const std::uint64_t first = r.CopyBytes(w, some);
      // Byte 26 is copied like any other, even where it ends the file for reading. In "ctrl-z in a
      // line" the first line ends at 3 and 15 bytes remain, so 8 go over, among them the byte 26
      // at offset 9, and reading goes on at 11.
      EXPECT_EQ(first, std::min<std::uint64_t>(some, input.bytes.size() - start)) << where;
      const std::uint64_t line_at = r.Tell();
      EXPECT_EQ(line_at, start + first) << where;
      const std::string line = r.Eof() ? "" : r.ReadLine();
      const std::uint64_t after_line = r.Tell();
      w.Write("|" + line + "|");
      const std::uint64_t second = r.CopyBytes(w, ~std::uint64_t{0});
      ASSERT_EQ(w.Close(), 0);
      std::string expected = "head|" + input.bytes.substr(start, first) + "|" + line + "|";
      // The stop may be in mid-line, so the expected line comes from a fresh reader moved to the
      // same offset.
      TextReader plain(options);
      ASSERT_EQ(plain.Open(path), 0);
      ASSERT_EQ(plain.Seek(line_at), 0);
      EXPECT_EQ(line, plain.Eof() ? "" : plain.ReadLine()) << where;
      // After a line that byte 26 ended, nothing is left to copy.
      if (options.ctrl_z_ends_file && input.bytes.find('\x1a', line_at) != std::string::npos &&
          input.bytes.find('\x1a', line_at) <= line_at + line.size()) {
        // A byte 26 that ended the line lies directly behind the line's text at the latest; one
        // further on belongs to a later line and is copied with the rest.
        EXPECT_EQ(second, 0u) << where;
      } else {
        expected += input.bytes.substr(std::min<std::size_t>(after_line, input.bytes.size()));
        EXPECT_EQ(second,
                  input.bytes.size() - std::min<std::size_t>(after_line, input.bytes.size()))
            << where;
      }
      EXPECT_EQ(testsupport::ReadFileBytes(dir_ / "out"), expected) << where;
    }
  }
}

TEST(LineEndFinder, EveryVariantFindsWhatThePlainSearchFinds) {
  const auto variants = platform::LineEndFinderVariants();
  // With the plain variant alone, the loop would only compare it with itself.
  ASSERT_GE(variants.size(), 2u);
  EXPECT_STREQ(variants[0].name, "plain");
  std::mt19937 rnd(1234);
  // The last two differ from CR and byte 26 only in the top bit, so a comparison that ignores that
  // bit would stop at them wrongly.
  const char specials[] = {
      '\n', '\r', 26, '#', 'a', static_cast<char>(0x8d), static_cast<char>(0x9a)};
  for (std::size_t n = 0; n <= 300; ++n) {
    for (int round = 0; round < 8; ++round) {
      // An exact-size heap block, so that a read beyond it shows under the sanitizer.
      auto bytes = std::make_unique<char[]>(n == 0 ? 1 : n);
      // Letters, about a quarter of them with the top bit set; none is a line end or byte 26, so
      // in rounds 0 and 4 there is nothing to find.
      for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>('a' + rnd() % 26 + (rnd() % 4 == 0 ? 128 : 0));
      // None, one, or a few line-end-like bytes at random places.
      for (int k = round % 4; k > 0 && n > 0; --k)
        bytes[rnd() % n] = specials[rnd() % sizeof(specials)];
      for (bool ctrl_z : {true, false}) {
        const std::size_t expected = variants[0].run(bytes.get(), n, ctrl_z);
        for (const auto& v : variants) {
          EXPECT_EQ(v.run(bytes.get(), n, ctrl_z), expected)
              << v.name << ", n " << n << ", round " << round << ", ctrl-z " << ctrl_z;
        }
      }
    }
  }
}

TEST(LineSweeper, EveryVariantCountsWhatTheByteByByteSweepCounts) {
  const auto variants = platform::LineSweeperVariants();
  ASSERT_GE(variants.size(), 2u);
  EXPECT_STREQ(variants[0].name, "plain");
  std::mt19937 rnd(2024);
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\r\n", "\n", "\r", "\n\r", "\x1a"};
  for (int round = 0; round < 600; ++round) {
    // Short lines with all kinds of ends now and then; CR LF pairs cut by the blocks.
    std::string text;
    const std::size_t size = rnd() % 700;
    // The number decides how far into `ends` the choice reaches: 0 gives CR LF only, 1 adds LF, 2
    // a lone CR, 3 LF CR, and 4 byte 26.
    const unsigned faults = round % 3 == 0 ? 0 : 1 + rnd() % 4;  // every few: no fault
    while (text.size() < size) {
      text += std::string(rnd() % (round % 2 == 0 ? 20 : 150), 'a');
      text += ends[faults == 0 ? 0 : rnd() % (4 + faults)];
    }
    // The byte at `stop` is read too: an exact-size heap block holds text and that byte.
    const std::size_t from = text.empty() ? 0 : rnd() % std::min<std::size_t>(text.size(), 70);
    auto bytes = std::make_unique<char[]>(text.size() + 1);
    std::copy(text.begin(), text.end(), bytes.get());
    // When the text ends with CR, this byte decides whether that CR is half of a pair or stands
    // alone.
    bytes[text.size()] = rnd() % 2 == 0 ? '\n' : 'x';
    for (const bool ctrl_z : {true, false}) {
      const platform::LineSweep expected = variants[0].run(bytes.get(), from, text.size(), ctrl_z);
      for (const auto& v : variants) {
        const platform::LineSweep got = v.run(bytes.get(), from, text.size(), ctrl_z);
        const std::string where = std::string(v.name) + ", round " + std::to_string(round) +
                                  ", ctrl-z " + std::to_string(ctrl_z);
        EXPECT_EQ(got.end, expected.end) << where;
        EXPECT_EQ(got.lines, expected.lines) << where;
        EXPECT_EQ(got.line_start, expected.line_start) << where;
        // Without a passed line there is no last one, so the variants need not agree on this
        // field.
        if (expected.lines > 0) {
          EXPECT_EQ(got.last_line_start, expected.last_line_start) << where;
        }
        EXPECT_EQ(got.all_written, expected.all_written) << where;
      }
    }
  }
}

TEST(QuoteSweeper, EveryVariantPassesWhatTheByteByByteSweepPasses) {
  const auto variants = platform::QuoteSweeperVariants();
  ASSERT_GE(variants.size(), 2u);
  EXPECT_STREQ(variants[0].name, "plain");
  std::mt19937 rnd(777);
  const char* const ends[] = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\x1a"};
  const char* const heads[] = {"###", "##", "#", "###x"};
  for (int round = 0; round < 800; ++round) {
    std::string text;
    const std::size_t size = rnd() % 900;
    const unsigned faults = round % 3 == 0 ? 0 : 1 + rnd() % 2;
    const unsigned separators = 1 + rnd() % 6;  // how often lines begin with hashes
    while (text.size() < size) {
      // One line in 3 to 18 gets a head. "###x" still begins with a separator, while "#" and "##"
      // are near misses.
      if (rnd() % (separators * 3) == 0) text += heads[rnd() % 4];
      text += std::string(rnd() % (round % 2 == 0 ? 20 : 150), 'a');
      // Integer division makes the range 3, 4 or 6: CR LF only, then LF as well, then also a lone
      // CR and byte 26.
      text += ends[faults == 0 ? 0 : rnd() % (3 + faults * 3 / 2)];
    }
    // An exact-size heap block, so that a read beyond it shows under the sanitizer.
    auto bytes = std::make_unique<char[]>(text.size() + 1);
    // make_unique zeroes the array, so the extra byte behind the text is 0 and cannot complete a
    // CR LF.
    std::copy(text.begin(), text.end(), bytes.get());
    // From the start, or from a line start inside.
    std::size_t from = 0;
    if (round % 4 == 3 && !text.empty()) {
      const std::size_t lf = text.find('\n', rnd() % text.size());
      // If that LF is the last byte, the start equals the text's size and the variants sweep an
      // empty range.
      if (lf != std::string::npos) from = lf + 1;
    }
    for (const std::uint64_t max_quotes : {std::uint64_t{1}, std::uint64_t{2}, ~std::uint64_t{0}}) {
      for (const bool ctrl_z : {true, false}) {
        const platform::QuoteSweep expected =
            variants[0].run(bytes.get(), from, text.size(), max_quotes, ctrl_z);
        for (const auto& v : variants) {
          const platform::QuoteSweep got =
              v.run(bytes.get(), from, text.size(), max_quotes, ctrl_z);
          const std::string where = std::string(v.name) + ", round " + std::to_string(round) +
                                    ", max " + std::to_string(max_quotes) + ", ctrl-z " +
                                    std::to_string(ctrl_z);
          EXPECT_EQ(got.next, expected.next) << where;
          EXPECT_EQ(got.quotes, expected.quotes) << where;
          EXPECT_EQ(got.open, expected.open) << where;
          EXPECT_EQ(got.all_written, expected.all_written) << where;
        }
      }
    }
  }
}

TEST(ByteSearch, EveryVariantFindsWhatTheByteByByteSearchFinds) {
  const auto variants = platform::ByteSearchVariants();
  ASSERT_GE(variants.size(), 2u);
  EXPECT_STREQ(variants[0].name, "plain");
  std::mt19937 rnd(31337);
  for (int round = 0; round < 3000; ++round) {
    // Few letters, so that first and last bytes match often; patterns of 1 to 40 bytes,
    // also longer than the bytes searched, planted or not, near either end.
    const std::size_t n = rnd() % 200;
    const char letters = static_cast<char>(2 + rnd() % 3);
    auto bytes = std::make_unique<unsigned char[]>(n == 0 ? 1 : n);
    for (std::size_t i = 0; i < n; ++i)
      bytes[i] = static_cast<unsigned char>('a' + rnd() % letters);
    // Lengths run from 0 to 40, so the empty pattern occurs too, and the variants must agree on
    // it.
    std::string pattern(rnd() % 41, 'x');
    for (char& c : pattern) c = static_cast<char>('a' + rnd() % letters);
    if (round % 2 == 0 && pattern.size() <= n && n > 0) {
      // Every fourth round plants the pattern at the last place where it fits, such as 90 for 10
      // bytes in 100. The check above keeps the unsigned subtraction from wrapping, and the + 1
      // lets the random place be that last one too.
      const std::size_t at = round % 4 == 0 ? n - pattern.size() : rnd() % (n - pattern.size() + 1);
      std::copy(pattern.begin(), pattern.end(), bytes.get() + at);
    }
    const auto* pat = reinterpret_cast<const unsigned char*>(pattern.data());
    // Taken from the plain search and not from the planted place, since with so few letters an
    // earlier match may arise by chance.
    const std::size_t expected = variants[0].run(bytes.get(), n, pat, pattern.size());
    for (const auto& v : variants) {
      EXPECT_EQ(v.run(bytes.get(), n, pat, pattern.size()), expected)
          << v.name << ", round " << round << ", n " << n << ", length " << pattern.size();
    }
  }
}

}  // namespace
