/*
 * Checks the text file layer: reading lines with their various ends, writing and appending, and
 * file operations such as renaming and erasing. Most reader tests go through one helper that
 * writes bytes to a temporary file, reads it to the end and returns the lines with the end-of-file
 * state after each. The writer tests compare the bytes on disk after Close, as only then is the
 * output complete. Integer parsing, the random generator, 16-bit wrapping and the code page
 * conversions are tested on fixed values.
 */
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/ioerror.h"
#include "platform/system.h"
#include "tests/support/process.h"

namespace {

using platform::TextReader;
using platform::TextReadOptions;

struct ReadAll {
  std::vector<std::string> lines;
  std::vector<bool> eof_after;  // Eof() after each line
};

ReadAll ReadLines(const std::string& bytes, TextReadOptions options) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir / "f", bytes);
  TextReader r(options);
  EXPECT_EQ(r.Open(dir / "f"), 0);
  ReadAll all;
  // Eof is asked before each read, so an empty file yields no line at all. Asking it again after
  // the read records whether that line was the last.
  while (!r.Eof()) {
    all.lines.push_back(r.ReadLine());
    all.eof_after.push_back(r.Eof());
  }
  return all;
}

struct LineCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> lines;
};

TEST(TextReader, LineEnds) {
  // A line end closes a line and does not open another, so "b\r\n" at the end adds nothing after
  // "b". In the mixed case the CR behind the first CR LF stands alone and ends an empty line. A
  // last line without an end still counts.
  const std::vector<LineCase> cases = {
      {"crlf", "a\r\nb\r\n", {"a", "b"}},
      {"lf", "a\nb\n", {"a", "b"}},
      {"lone cr", "a\rb\r", {"a", "b"}},
      {"mixed", "a\r\n\rb\nc", {"a", "", "b", "c"}},
      {"no end on last line", "x\r\ny", {"x", "y"}},
      {"empty lines", "\r\n\r\n", {"", ""}},
      {"cr lf split as one end", "a\r\nb", {"a", "b"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadLines(c.bytes, {}).lines, c.lines) << c.name;
  }
}

TEST(TextReader, EofAfterLastLine) {
  ReadAll all = ReadLines("a\r\nb\r\n", {});
  EXPECT_EQ(all.eof_after, (std::vector<bool>{false, true}));
  // A trailing empty line (two line ends) is one more line.
  EXPECT_EQ(ReadLines("a\r\n\r\n", {}).lines, (std::vector<std::string>{"a", ""}));
}

TEST(TextReader, CtrlZEndsTheFile) {
  // Byte 26 inside a line ends that line, and the text before it is kept. Directly behind a line
  // end it leaves no further line, not even an empty one.
  EXPECT_EQ(ReadLines("a\r\nb\x1a"
                      "c\r\nd\r\n",
                      {})
                .lines,
            (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(ReadLines("a\r\n\x1a"
                      "b",
                      {})
                .lines,
            (std::vector<std::string>{"a"}));
  // Readers that take byte 26 as an ordinary character.
  EXPECT_EQ(ReadLines("a\x1a"
                      "b\n",
                      {.ctrl_z_ends_file = false})
                .lines,
            (std::vector<std::string>{"a\x1a"
                                      "b"}));
}

TEST(TextReader, Cut255DropsTheRestOfTheLine) {
  std::string long_line(300, 'x');
  // Index 254 is the 255th byte, the last one kept, so the E shows that the cut falls neither
  // earlier nor later.
  long_line[254] = 'E';
  auto lines = ReadLines(long_line + "\r\nnext\r\n", {.cut_lines_255 = true}).lines;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 255u);
  EXPECT_EQ(lines[0].back(), 'E');
  // The 45 bytes beyond the cut are dropped and do not turn up as a line of their own.
  EXPECT_EQ(lines[1], "next");
  EXPECT_EQ(ReadLines(long_line, {}).lines[0].size(), 300u);
}

TEST(TextReader, LinesAcrossTheReadBuffer) {
  // Lines that straddle the 64 KiB chunks, a CR LF split between two chunks included.
  std::string bytes;
  std::vector<std::string> expected;
  // Past 200000 bytes the file reaches into a fourth chunk. The ends take turns as CR LF, LF, CR,
  // so a lone CR is never followed by a bare LF, which would join with it into one line end.
  for (int i = 0; bytes.size() < 200000; ++i) {
    std::string line(static_cast<std::size_t>(i % 700), static_cast<char>('a' + i % 26));
    expected.push_back(line);
    bytes += line + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  }
  EXPECT_EQ(ReadLines(bytes, {}).lines, expected);
  // With 65535 letters the CR is the last byte of the first chunk, and the LF must not count as a
  // second line end when the next chunk begins.
  std::string split(65535, 'q');
  split += "\r\nz";
  EXPECT_EQ(ReadLines(split, {}).lines, (std::vector<std::string>{std::string(65535, 'q'), "z"}));
}

TEST(TextReader, ResetStartsAgainAndMissingFileFails) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir / "f", "one\r\ntwo\r\n");
  TextReader r;
  ASSERT_EQ(r.Open(dir / "f"), 0);
  EXPECT_EQ(r.ReadLine(), "one");
  // Reset goes back to the start of the open file, so the first line comes again.
  ASSERT_EQ(r.Reset(), 0);
  EXPECT_EQ(r.ReadLine(), "one");
  EXPECT_EQ(r.ReadLine(), "two");
  EXPECT_TRUE(r.Eof());
  EXPECT_EQ(r.ReadLine(), "");  // reading at the end gives an empty line
  TextReader missing;
  EXPECT_EQ(missing.Open(dir / "nothing"), platform::kFileNotFound);
  EXPECT_NE(missing.Open(dir.path()), 0);  // a folder is no text file
}

TEST(TextWriter, EndsLinesWithCrLfAndAppends) {
  testsupport::TempDir dir;
  platform::TextWriter w;
  ASSERT_EQ(w.Open(dir / "f", platform::WriteMode::kCreate), 0);
  w.WriteLine("a");
  w.Write("b");
  ASSERT_EQ(w.Close(), 0);
  // The file ends with "b" and no line end, so the appended text continues that line and gives
  // "bc".
  ASSERT_EQ(w.Open(dir / "f", platform::WriteMode::kAppend), 0);
  w.WriteLine("c");
  ASSERT_EQ(w.Close(), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "f"), "a\r\nbc\r\n");
}

// Appending creates a missing file and never empties an existing one.
TEST(TextWriter, AppendCreatesAMissingFile) {
  testsupport::TempDir dir;
  for (const bool before_ctrl_z : {false, true}) {
    SCOPED_TRACE(before_ctrl_z ? "option on" : "option off");
    const std::string path = dir / (before_ctrl_z ? "on" : "off");
    platform::TextWriter w;
    ASSERT_EQ(w.Open(path, platform::WriteMode::kAppend, {.append_before_ctrl_z = before_ctrl_z}),
              0);
    w.WriteLine("a");
    ASSERT_EQ(w.Close(), 0);
    // Opened a second time and closed with nothing written: the line from the first round must
    // still be there.
    ASSERT_EQ(w.Open(path, platform::WriteMode::kAppend, {.append_before_ctrl_z = before_ctrl_z}),
              0);
    ASSERT_EQ(w.Close(), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(path), "a\r\n");
  }
}

// With the option, writing starts at the first Ctrl-Z among the last 128 bytes; without
// it (and for a Ctrl-Z further back) the new bytes follow the last byte.
TEST(TextWriter, AppendAfterTrailingCtrlZ) {
  struct Case {
    const char* what;
    std::string before;
    bool option;
    std::string after;
  };
  // With 127 fill bytes behind it, Ctrl-Z is the first of the last 128 bytes and is found. With
  // all 128 behind it, it lies one byte too far back, and the new text goes to the end.
  const std::string fill(128, 'f');
  // Where the option takes effect, everything from the first Ctrl-Z on is gone from the result:
  // "a", Ctrl-Z, CR LF, Ctrl-Z becomes "ab" with its line end.
  const Case cases[] = {
      {"Ctrl-Z last, option on", "a\r\n\x1a", true, "a\r\nb\r\n"},
      {"Ctrl-Z last, option off", "a\r\n\x1a", false,
       "a\r\n\x1a"
       "b\r\n"},
      {"two, the first counts", "a\x1a\r\n\x1a", true, "ab\r\n"},
      {"bytes after it, option off", "a\x1axy", false, "a\x1axyb\r\n"},
      {"first of the last 128 bytes", "a\x1a" + fill.substr(1), true, "ab\r\n"},
      {"one byte before them", "a\x1a" + fill, true, "a\x1a" + fill + "b\r\n"},
      {"no Ctrl-Z", "a\r\n", true, "a\r\nb\r\n"},
      {"empty file", "", true, "b\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir / "f", c.before);
    platform::TextWriter w;
    ASSERT_EQ(w.Open(dir / "f", platform::WriteMode::kAppend, {.append_before_ctrl_z = c.option}),
              0);
    w.WriteLine("b");
    ASSERT_EQ(w.Close(), 0);
    EXPECT_EQ(testsupport::ReadFileBytes(dir / "f"), c.after);
    // Readers that stop at Ctrl-Z see the written "b" at the end of their last line
    // unless a Ctrl-Z stands before it.
    const std::vector<std::string> lines = ReadLines(c.after, {}).lines;
    // back() needs at least one line, so emptiness is tested first.
    const bool seen = !lines.empty() && lines.back().ends_with("b");
    EXPECT_EQ(seen, c.after.find('\x1a') == std::string::npos);
  }
}

#ifndef _WIN32
// On Linux, /dev/full can be opened, but writes to it fail for lack of space. WriteLine returns
// nothing that is checked here; the error is taken from Close, so callers have to look at its
// result.
TEST(TextWriter, FullDiskIsWriteError101) {
  platform::TextWriter w;
  ASSERT_EQ(w.Open("/dev/full", platform::WriteMode::kAppend), 0);
  w.WriteLine("x");
  EXPECT_EQ(w.Close(), platform::kDiskWriteError);
}
#endif

TEST(Files, ExistsRenameErase) {
  testsupport::TempDir dir;
  testsupport::WriteFileBytes(dir / "a", "1");
  EXPECT_TRUE(platform::FileExists(dir / "a"));
  EXPECT_FALSE(platform::FileExists(dir.path()));
  EXPECT_TRUE(platform::DirectoryExists(dir.path()));
  // A path delimiter at the end of the folder name does not matter.
  EXPECT_TRUE(platform::DirectoryExists(dir.path() + testsupport::PathDelim()));
  EXPECT_FALSE(platform::DirectoryExists(dir / "a"));
  EXPECT_EQ(platform::RenameFile(dir / "a", dir / "b"), 0);
  EXPECT_FALSE(platform::FileExists(dir / "a"));
  testsupport::WriteFileBytes(dir / "c", "2");
  // The refused rename leaves both files as they were, which is why b can still be erased further
  // down.
  EXPECT_NE(platform::RenameFile(dir / "b", dir / "c"), 0);  // never replaces a file
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "c"), "2");
  testsupport::WriteFileBytes(dir / "d", "3");
  EXPECT_EQ(platform::RenameReplacing(dir / "d", dir / "c"), 0);  // replaces it
  EXPECT_FALSE(platform::FileExists(dir / "d"));
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "c"), "3");
  EXPECT_NE(platform::RenameReplacing(dir / "c", dir.path()), 0);  // never a folder
  EXPECT_EQ(testsupport::ReadFileBytes(dir / "c"), "3");
  EXPECT_EQ(platform::EraseFile(dir / "b"), 0);
  EXPECT_EQ(platform::EraseFile(dir / "b"), platform::kFileNotFound);
}

TEST(System, ParseInteger) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Blanks are allowed in front but not behind, and one sign at most. Leading zeros do not make
  // the number octal, and "0x10" is refused. The values must fit into 32 bits: 2147483647 is the
  // largest, and one more fails.
  const Case cases[] = {
      {"42", true, 42},
      {"  42", true, 42},
      {"-7", true, -7},
      {"+7", true, 7},
      {" -0", true, 0},
      {"023", true, 23},
      {"", false, 0},
      {" ", false, 0},
      {"4 ", false, 0},
      {"4a", false, 0},
      {"--4", false, 0},
      {"-", false, 0},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, -2147483647 - 1},
      {"0x10", false, 0},
  };
  for (const Case& c : cases) {
    // No case expects -999, so a success that did not store its value would show.
    std::int32_t v = -999;
    EXPECT_EQ(platform::ParseInteger(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(System, RandomIsSeededAndInRange) {
  // The same seed must give the same fifty numbers again, so callers can repeat a random sequence.
  platform::RandSeed(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(platform::Random(7));
  platform::RandSeed(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(platform::Random(7), first[static_cast<std::size_t>(i)]);
  bool seen[7] = {};
  for (int v : first) {
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 7);
    seen[v] = true;
  }
  // Fifty draws must have hit each of the values 0 to 6, the upper bound 7 being excluded.
  for (bool s : seen) EXPECT_TRUE(s);
  // A range of 0 gives 0 like a range of 1, so callers with an empty range still get a number.
  EXPECT_EQ(platform::Random(0), 0);
  EXPECT_EQ(platform::Random(1), 0);
}

TEST(System, Low16) {
  // Only the lower 16 bits are kept and read as a signed number: 70000 - 65536 is 4464. For 40000
  // the top one of these bits is set, so the result is 40000 - 65536, which is -25536.
  EXPECT_EQ(platform::Low16(70000), 4464);
  EXPECT_EQ(platform::Low16(40000), -25536);
  EXPECT_EQ(platform::Low16(-5), -5);
}

TEST(CodePage, ToUtf8) {
  // The same letter has different bytes in the two code pages: the small a umlaut is E4 in 1252
  // and 84 in 850, and both become C3 A4. The result can be longer than the input, up to three
  // bytes for the euro sign.
  EXPECT_EQ(platform::Cp1252ToUtf8("\xE4\xF6\xFC\xDF\xC4"),
            "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84");
  EXPECT_EQ(platform::Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");  // euro sign
  EXPECT_EQ(platform::Cp850ToUtf8("\x84\x94\x81\xE1\x8E\x99\x9A"),
            "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xC3\x84\xC3\x96\xC3\x9C");
  // ASCII text is the same in UTF-8 and passes unchanged.
  EXPECT_EQ(platform::Cp850ToUtf8("abc"), "abc");
}

}  // namespace
