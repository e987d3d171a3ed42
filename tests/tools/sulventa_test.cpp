// Process-level tests of sulventa: the parameter corrections, the report, the quote files
// made or appended to in rotation, the usage text and the failures.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/textfile.h"
#include "tests/tools/tool_test.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFileBytes;
using tooltest::CrLf;

// Expected usage text, compared byte for byte; \x84 is the a-umlaut in the DOS code pages. The
// second line of limits is one long line: 19 blanks, 53 characters and 27 blanks make 99 = 80 +
// 19, so on an 80-column screen "vorspann" wraps to the same indentation.
const std::string kUsage = CrLf({
    "",
    "Aufruf:  sulventa  vext  bext  von  bis  vorspann  <  eingabefile",
    "",
    "Beschr\x84nkungen:    Alle Werte numerisch und > 0 !",
    std::string(19, ' ') + "von <= bis    vext <= bext <= 999    bext-vext <= 250" +
        std::string(27, ' ') + "vorspann <= 100",
    "Standard-Annahmen: von  = 1    bis  = alle",
    std::string(19, ' ') + "vext = 1    bext = vext",
    std::string(19, ' ') + "vorspann = 0",
    "",
    "Als Eingabe wird die (umgelenkte) Standardeingabe genutzt !",
});

// The arguments follow the order of the usage text: vext, bext, von, bis, vorspann. The program
// runs with `dir` as its folder and gets `input` on standard input. Tests that need another output
// path or fewer rights fill RunOptions themselves.
RunResult RunSulventa(const TempDir& dir, const std::vector<std::string>& args,
                      const std::string& input) {
  testsupport::RunOptions options;
  options.stdin_data = input;
  return tooltest::Run("sulventa", dir, args, options);
}

// Takes the values as they stand after the program's corrections, not as typed. bis == 0 means no
// upper limit and gives "bis zum Ende", while 4 gives "bis Nr: 4". The extensions are passed as
// three-digit text because the report pads them.
std::string ReportLines(int von, int bis, const std::string& vext, const std::string& bext) {
  return CrLf({"Es werden die Zitate Nr: " + std::to_string(von) + " bis " +
                   (bis == 0 ? std::string("zum Ende") : "Nr: " + std::to_string(bis)),
               "rundum geschrieben in die Files: zitate." + vext + " ... " + bext});
}

// Quote n of the test input: its lines with the closing separator.
std::vector<std::string> Quote(int n) {
  std::string s = std::to_string(n);
  // Quote 2 has two text lines and a separator with text after it, so the tests can tell rotation
  // by quote from rotation by line, and vorspann can end in the middle of a quote.
  if (n == 2) return {"zwei a", "zwei b", "### 2"};
  return {"Zitat " + s, "###"};
}

// With the count line this is the content of a freshly made file, and Quotes({}) is a file that
// got no quote. Without it the result serves as program input or as the part added to an existing
// file.
std::string Quotes(std::initializer_list<int> numbers, bool count_line = true) {
  std::vector<std::string> lines;
  if (count_line) lines.push_back("~000~");
  for (int n : numbers)
    for (const auto& l : Quote(n)) lines.push_back(l);
  return CrLf(lines);
}

// A list of six quotes.
const std::string kSixQuotes = Quotes({1, 2, 3, 4, 5, 6}, false);

TEST(Sulventa, WorkedExample) {
  TempDir dir;
  const std::string input = CrLf({"Ueberschrift"}) + Quotes({1, 2, 3, 4, 5, 6, 7}, false);
  // vorspann 1 drops the heading and von 2 skips quote 1. Quote n then lands in file (n - 2) % 3 +
  // 1, so 2 and 5 share zitate.001, and 4 and 7 share zitate.003.
  RunResult r = RunSulventa(dir, {"1", "3", "2", "0", "1"}, input);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, ReportLines(2, 0, "001", "003"));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), Quotes({2, 5}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.002"), Quotes({3, 6}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.003"), Quotes({4, 7}));
  EXPECT_FALSE(FileExists(dir / "zitate.004"));
}

TEST(Sulventa, WithoutParameterShowsUsage) {
  TempDir dir;
  RunResult r = RunSulventa(dir, {}, kSixQuotes);
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(r.out, kUsage);
  // The usage text replaces the whole run: although quotes wait on standard input, no file is
  // made.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// Each bad value is replaced on its own and the run goes on with exit code 0. Zero, negative or
// non-numeric values take the default. A bext below vext, above 999 or more than 250 past vext
// becomes vext: 1 and 252 differ by 251, so only zitate.001 is made. A bis below von becomes 0,
// which means up to the end.
TEST(Sulventa, ParameterCorrections) {
  struct Case {
    std::vector<std::string> args;
    std::string report;
    std::map<std::string, std::string> files;  // the files made, with their contents
  };
  // The report shows the corrected values, and the file contents prove that they were used. With
  // von 9 there are only six quotes, yet the file is still made with its count line. With vorspann
  // 3 the lines "Zitat 1", "###" and "zwei a" go, and the rest of quote 2 then counts as quote 1.
  const Case cases[] = {
      {{"0"}, ReportLines(1, 0, "001", "001"), {{"001", Quotes({1, 2, 3, 4, 5, 6})}}},
      {{"x", "y", "z"}, ReportLines(1, 0, "001", "001"), {{"001", Quotes({1, 2, 3, 4, 5, 6})}}},
      {{"5"}, ReportLines(1, 0, "005", "005"), {{"005", Quotes({1, 2, 3, 4, 5, 6})}}},
      {{"1", "252"}, ReportLines(1, 0, "001", "001"), {{"001", Quotes({1, 2, 3, 4, 5, 6})}}},
      {{"1000", "3"},
       ReportLines(1, 0, "001", "003"),
       {{"001", Quotes({1, 4})}, {"002", Quotes({2, 5})}, {"003", Quotes({3, 6})}}},
      {{"7", "5"}, ReportLines(1, 0, "007", "007"), {{"007", Quotes({1, 2, 3, 4, 5, 6})}}},
      {{"999", "1000"}, ReportLines(1, 0, "999", "999"), {{"999", Quotes({1, 2, 3, 4, 5, 6})}}},
      {{"1", "2", "5", "3"},
       ReportLines(5, 0, "001", "002"),
       {{"001", Quotes({5})}, {"002", Quotes({6})}}},
      {{"1", "2", "2", "4"},
       ReportLines(2, 4, "001", "002"),
       {{"001", Quotes({2, 4})}, {"002", Quotes({3})}}},
      {{"1", "1", "-3", "1"}, ReportLines(1, 1, "001", "001"), {{"001", Quotes({1})}}},
      {{"1", "1", "9"}, ReportLines(9, 0, "001", "001"), {{"001", Quotes({})}}},
      {{"1", "1", "1", "0", "3"},  // quote 1 and the first line of quote 2 are dropped
       ReportLines(1, 0, "001", "001"),
       {{"001", CrLf({"~000~", "zwei b", "### 2"}) + Quotes({3, 4, 5, 6}, false)}}},
      {{"1", "1", "0", "0", "-4"},
       ReportLines(1, 0, "001", "001"),
       {{"001", Quotes({1, 2, 3, 4, 5, 6})}}},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (const auto& a : c.args) trace += a + " ";
    SCOPED_TRACE("sulventa " + trace);
    TempDir dir;
    RunResult r = RunSulventa(dir, c.args, kSixQuotes);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, c.report);
    // The lookup in the loop finds files that should not exist, and the count compared after it
    // finds expected files that were not made.
    std::size_t made = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      ++made;
      const std::string name = entry.path().filename().string();
      // Must stop the test on a mismatch, because substr(7) below throws for a name shorter than
      // the seven characters of "zitate.".
      ASSERT_EQ(name.substr(0, 7), "zitate.");
      auto it = c.files.find(name.substr(7));
      ASSERT_NE(it, c.files.end()) << name;
      EXPECT_EQ(ReadFileBytes(entry.path().string()), it->second) << name;
    }
    EXPECT_EQ(made, c.files.size());
  }
}

TEST(Sulventa, DroppedLinesAreNotCounted) {
  TempDir dir;
  // Two heading lines, one of them a separator; then quote 1 and 2.
  const std::string input = CrLf({"### Kopf", "Stand 2024"}) + Quotes({1, 2}, false);
  // vorspann 2 drops both heading lines. If the dropped "### Kopf" still counted as the end of a
  // quote, "Zitat 1" would be number 2 and would appear in the file as well.
  RunResult r = RunSulventa(dir, {"1", "1", "2", "0", "2"}, input);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), Quotes({2}));
}

TEST(Sulventa, TwoHundredFiftyOneFilesAtOnce) {
  TempDir dir;
  // 251 - 1 = 250 is the widest span allowed, so this is the largest number of files one run can
  // fill. One step more, 1 to 252, falls back to a single file.
  RunResult r = RunSulventa(dir, {"1", "251"}, kSixQuotes);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, ReportLines(1, 0, "001", "251"));
  for (int n = 1; n <= 251; ++n) {
    std::string name = std::to_string(n);
    name = std::string(3 - name.size(), '0') + name;
    // Six quotes reach the first six files; files 007 to 251 hold just the count line.
    EXPECT_EQ(ReadFileBytes(dir / ("zitate." + name)), n <= 6 ? Quotes({n}) : Quotes({})) << name;
  }
  EXPECT_FALSE(FileExists(dir / "zitate.252"));
}

TEST(Sulventa, SeparatorIsRecognisedByItsFirstThreeCharacters) {
  TempDir dir;
  // "####" and "###x y" end a quote. "##" is too short and " ###" starts with a blank, so both are
  // ordinary text and the third quote runs from "c" to the last line.
  const std::string input = CrLf({"a", "####", "b", "###x y", "c", "##", "d", " ###", "e", "###"});
  RunResult r = RunSulventa(dir, {"1", "3"}, input);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~000~", "a", "####"}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.002"), CrLf({"~000~", "b", "###x y"}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.003"), CrLf({"~000~", "c", "##", "d", " ###", "e", "###"}));
}

TEST(Sulventa, LineEndsAndLongLines) {
  struct Case {
    const char* what;
    std::string input;
    std::string file1, file2;
  };
  // Whatever ended a line in the input, CR LF ends it in the file, even a last line that had no
  // end. The part of a line beyond 255 bytes is lost and does not become a new line. In the Ctrl-Z
  // case the literal is split because "b" is a hex digit and would otherwise extend the \x1a
  // escape.
  const Case cases[] = {
      {"last quote without separator", "a\r\n###\r\nb", CrLf({"~000~", "a", "###"}),
       CrLf({"~000~", "b"})},
      {"LF and lone CR", "a\n###\rb\n###\n", CrLf({"~000~", "a", "###"}),
       CrLf({"~000~", "b", "###"})},
      {"Ctrl-Z ends the input",
       "a\r\n###\r\n\x1a"
       "b\r\n###\r\n",
       CrLf({"~000~", "a", "###"}), CrLf({"~000~"})},
      {"a line of 300 bytes is cut to 255", CrLf({std::string(300, 'x'), "###", "b"}),
       CrLf({"~000~", std::string(255, 'x'), "###"}), CrLf({"~000~", "b"})},
      {"bytes are copied as read", CrLf({"K\xE4se \x84", "###"}),
       CrLf({"~000~", "K\xE4se \x84", "###"}), CrLf({"~000~"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    RunResult r = RunSulventa(dir, {"1", "2"}, c.input);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), c.file1);
    EXPECT_EQ(ReadFileBytes(dir / "zitate.002"), c.file2);
  }
}

TEST(Sulventa, EmptyInputLeavesExistingFilesAndMakesNewOnes) {
  // The second input has two lines and vorspann is 2, so nothing is left to distribute, just as
  // with the empty input.
  for (const std::string& input : {std::string(), CrLf({"a", "###"})}) {
    SCOPED_TRACE(input.empty() ? "empty input" : "no more lines than vorspann");
    TempDir dir;
    // This content has neither a count line nor a final line end, so an addition of either one by
    // the program would show in the comparison below.
    WriteFileBytes(dir / "zitate.002", "alt\r\n###");
    RunResult r = RunSulventa(dir, {"1", "2", "0", "0", "2"}, input);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, ReportLines(1, 0, "001", "002"));
    EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~000~"}));
    EXPECT_EQ(ReadFileBytes(dir / "zitate.002"), "alt\r\n###");
  }
}

TEST(Sulventa, SecondRunAppendsAgain) {
  TempDir dir;
  ASSERT_EQ(RunSulventa(dir, {"1", "2"}, kSixQuotes).exit_code, 0);
  // The rotation starts again at the first file and bis is inclusive: quotes 1 and 3 go to
  // zitate.001, quote 2 to zitate.002. No second count line is written when appending.
  RunResult r = RunSulventa(dir, {"1", "2", "1", "3"}, kSixQuotes);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, ReportLines(1, 3, "001", "002"));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), Quotes({1, 3, 5}) + Quotes({1, 3}, false));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.002"), Quotes({2, 4, 6}) + Quotes({2}, false));
}

TEST(Sulventa, FullStandardOutputStopsBeforeAnyFile) {
  TempDir dir;
  testsupport::RunOptions options;
  options.stdin_data = kSixQuotes;
  // Writes to /dev/full fail as on a full disk; under Wine the Z: drive maps to the root folder.
  // The report is thus the first thing to fail, and the empty folder shows that it goes out before
  // a quote file is opened.
  options.stdout_path = testsupport::IsWindowsBuild() ? "Z:\\dev\\full" : "/dev/full";
  RunResult r = tooltest::Run("sulventa", dir, {"1", "2"}, options);
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(r.err, "Runtime error 101 (disk write error)\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// An existing quote file that cannot be read is never emptied: the program names it and
// stops with the run-time error before it reads any input.
TEST(Sulventa, UnreadableExistingFileIsReportedAndLeftAlone) {
  TempDir dir;
  // A folder under the file's name cannot be opened as a file whatever the user's rights, so this
  // case needs no unprivileged run.
  std::filesystem::create_directory(dir / "zitate.002");
  RunResult r = RunSulventa(dir, {"1", "3"}, kSixQuotes);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.out, ReportLines(1, 0, "001", "003") +
                       CrLf({"zitate.002 ist nicht lesbar und bleibt unver\x84ndert - Abbruch !"}));
  EXPECT_EQ(r.err, "Runtime error 5 (file access denied)\r\n");
  // The files are prepared in ascending order: 001 already has its count line but no quote, and
  // 003 is not reached.
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~000~"}));
  EXPECT_FALSE(FileExists(dir / "zitate.003"));
}

TEST(Sulventa, WriteOnlyExistingFileIsNotEmptied) {
#ifdef _WIN32
  GTEST_SKIP() << "file permissions do not stop a Windows program under Wine";
#else
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", "geheim\r\n###\r\n");
  // Mode 0222 allows writing but not reading, so a program that took the failed read for a missing
  // file could still overwrite the content. The run must be unprivileged, since root ignores these
  // mode bits.
  ASSERT_EQ(::chmod((dir / "zitate.001").c_str(), 0222), 0);
  testsupport::RunOptions options;
  options.stdin_data = kSixQuotes;
  options.unprivileged = true;
  RunResult r = tooltest::Run("sulventa", dir, {"1"}, options);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.out, ReportLines(1, 0, "001", "001") +
                       CrLf({"zitate.001 ist nicht lesbar und bleibt unver\x84ndert - Abbruch !"}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), "geheim\r\n###\r\n");
#endif
}

TEST(Sulventa, FolderWithoutWriteAccessStopsWithTheRunTimeError) {
#ifdef _WIN32
  GTEST_SKIP() << "folder permissions do not stop a Windows program under Wine";
#else
  TempDir dir;
  // Mode 0555 lets the folder be listed and entered, but no file can be created in it. As
  // zitate.001 does not exist, the output holds the report alone, without the "nicht lesbar" line.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  testsupport::RunOptions options;
  options.stdin_data = kSixQuotes;
  options.unprivileged = true;
  RunResult r = tooltest::Run("sulventa", dir, {"1"}, options);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.err, "Runtime error 5 (file access denied)\r\n");
  EXPECT_EQ(r.out, ReportLines(1, 0, "001", "001"));
#endif
}

}  // namespace

namespace {

// Many quotes of mixed line ends and lengths over several read buffers go to the files
// line by line as the plain reader reads them (the model), each line cut to 255 bytes
// and ended by CR LF, in rotation at every separator line.
TEST(Sulventa, LargeMixedInputGoesOverLineByLine) {
  std::string input;
  const char* ends[] = {"\r\n", "\r\n", "\n", "\r", "\r\n"};
  for (int i = 0; input.size() < 300000; ++i) {
    // The lengths run through 0 to 399, so empty lines and lines beyond the 255-byte cut both
    // occur. A separator follows every fourth line, alternating between a bare "###" and "### x".
    input += std::string(static_cast<std::size_t>(i * 37 % 400), static_cast<char>('a' + i % 26));
    input += ends[i % 5];
    if (i % 4 == 3) input += i % 8 == 3 ? std::string("###") + ends[i % 3] : "### x\r\n";
  }
  // The last line has no line end, but is expected in its file with CR LF.
  input += "tail";
  TempDir dir;
  testsupport::WriteFileBytes(dir / "input", input);
  std::vector<std::string> files(3, CrLf({"~000~"}));
  // The options must match how the program reads its input, or the model would split or cut lines
  // differently.
  platform::TextReader model({.ctrl_z_ends_file = true, .cut_lines_255 = true});
  ASSERT_EQ(model.Open(dir / "input"), 0);
  std::size_t slot = 0;
  while (!model.Eof()) {
    const std::string line = model.ReadLine();
    files[slot] += line + "\r\n";
    // The slot moves on after the line is stored, so a separator stays with the quote it closes.
    // It is checked on the line as already cut.
    if (line.substr(0, 3) == "###") slot = (slot + 1) % files.size();
  }
  model.Close();
  RunResult r = RunSulventa(dir, {"1", "3"}, input);
  EXPECT_EQ(r.exit_code, 0);
  for (std::size_t k = 0; k < files.size(); ++k) {
    EXPECT_EQ(ReadFileBytes(dir / ("zitate.00" + std::to_string(k + 1))), files[k]) << k;
  }
}

}  // namespace
