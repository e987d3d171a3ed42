// Process-level tests of dorrapex: the count, the reports of possibly empty quotes, the
// rewrite with or without count line through zitate.neu and zitate.bak, the usage text.
#include <filesystem>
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

// Runs dorrapex on small quote files in a fresh temporary folder and compares its output, its exit
// code and the files zitate.num, zitate.neu and zitate.bak. Report builds the expected output,
// with WithCount or WithoutCount as the result line of a rewrite. A rewrite first counts and
// prints the count, then writes zitate.neu, and only then moves the old file to zitate.bak and the
// new one into its place; the failure tests rely on this order. The last test checks a large
// generated file against a line-by-line model of the counting rules.
const std::string kUsage = CrLf({
    "",
    "Aufruf: dorrapex num [neu | NONUM]",
    "",
    "In zitate.num soll gez\x84hlt werden.",
    "",
    "Parameter neu:  falls leer = nur z\x84hlen, keine Ver\x84nderung",
    "                'NONUM'    = L\x94schen der Anzahl-Zeile",
    "                sonst      = Aktualisieren der Anzahl-Zeile",
});

RunResult RunDorrapex(const TempDir& dir, const std::vector<std::string>& args) {
  return tooltest::Run("dorrapex", dir, args);
}

// The report: the "leer? bei :" lines, the count, the result of a rewrite, the end line.
std::string Report(const std::vector<std::string>& empty_reports, int count,
                   const std::string& file_text, const std::string& result = "") {
  // Reports of empty quotes are printed while counting, so they stand before the empty line and
  // the count.
  std::vector<std::string> lines = empty_reports;
  lines.push_back("");
  lines.push_back(std::to_string(count) + " Zitate gefunden in zitate." + file_text);
  // An empty result means that nothing was rewritten: the run only counted, or the file was empty.
  if (!result.empty()) {
    lines.push_back("");
    lines.push_back(result);
  }
  lines.push_back("");
  lines.push_back("Normal beendet!");
  return CrLf(lines);
}

std::string WithCount(const std::string& file_text, int count) {
  return "zitate." + file_text + " hat jetzt ~" + std::to_string(count) +
         "~ in der Zitateanzahl-Zeile.";
}

std::string WithoutCount(const std::string& file_text) {
  return "zitate." + file_text + " hat jetzt keine Zitateanzahl-Zeile mehr.";
}

// Three quotes: a line counts as a separator by its first three characters, so "### Ende" closes
// the third one. The line "~000~" is the count line that a rewrite replaces; kBody is the same
// file without it.
const std::string kFromSulventa =
    CrLf({"~000~", "eins", "###", "zwei a", "zwei b", "###", "drei", "### Ende"});
const std::string kBody = CrLf({"eins", "###", "zwei a", "zwei b", "###", "drei", "### Ende"});

TEST(Dorrapex, WritesTheCountIntoAFileFromSulventa) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", kFromSulventa);
  RunResult r = RunDorrapex(dir, {"1", "neu"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Report({}, 3, "001", WithCount("001", 3)));
  // The old count line is replaced and not kept as text, so the file is the new line followed by
  // kBody.
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~3~"}) + kBody);
  EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), kFromSulventa);
  EXPECT_FALSE(FileExists(dir / "zitate.neu"));

  // Counting again refreshes the count line in place.
  r = RunDorrapex(dir, {"1", "x"});
  // Any second parameter that is neither empty nor NONUM asks for an update, so "x" works like
  // "neu". The backup now holds the file of the first rewrite, and the form with "~000~" is lost.
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Report({}, 3, "001", WithCount("001", 3)));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~3~"}) + kBody);
  EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), CrLf({"~3~"}) + kBody);
}

TEST(Dorrapex, NonumInAnyCaseRemovesTheCountLine) {
  // Each spelling gets its own folder, because the first run already removes the count line and
  // would leave the next one nothing to show.
  for (const std::string& word :
       {std::string("NONUM"), std::string("nonum"), std::string("NoNuM")}) {
    SCOPED_TRACE(word);
    TempDir dir;
    WriteFileBytes(dir / "zitate.001", kFromSulventa);
    RunResult r = RunDorrapex(dir, {"1", word});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Report({}, 3, "001", WithoutCount("001")));
    EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), kBody);
    EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), kFromSulventa);
  }
}

TEST(Dorrapex, WithoutSecondParameterOnlyCounts) {
  // An empty second parameter must act like a missing one; taken as "anything else" it would start
  // a rewrite and create a backup.
  const std::vector<std::vector<std::string>> cases = {{"1"}, {"1", ""}};
  for (const auto& args : cases) {
    TempDir dir;
    WriteFileBytes(dir / "zitate.001", kFromSulventa);
    RunResult r = RunDorrapex(dir, args);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Report({}, 3, "001"));
    EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), kFromSulventa);
    EXPECT_FALSE(FileExists(dir / "zitate.bak"));
    EXPECT_FALSE(FileExists(dir / "zitate.neu"));
  }
}

TEST(Dorrapex, ReportsPlacesOfEmptyQuotes) {
  struct Case {
    const char* what;
    std::vector<std::string> file;
    std::vector<std::string> reports;
    int count;
  };
  // A report comes at an empty line or separator directly behind a separator and names the last
  // text line seen. In the second case both empty lines follow "###" before any text, so T is
  // reported twice, yet only two separators count. An empty first quote is counted without a
  // report, as no separator precedes it. In the last case the empty line ends the file and so
  // counts as a quote.
  const Case cases[] = {
      {"two separators in a row", {"A", "T", "###", "###", "B", "###"}, {"leer? bei :T"}, 3},
      {"a quote beginning with two empty lines",
       {"A", "T", "###", "", "", "B", "###"},
       {"leer? bei :T", "leer? bei :T"},
       2},
      {"an empty first quote", {"###", "A", "###"}, {}, 2},
      {"count line and an empty first quote", {"~000~", "###", "A", "###"}, {}, 2},
      {"empty lines inside a quote", {"A", "", "B", "###"}, {}, 1},
      {"a separator at the end after one", {"A", "###", "###"}, {"leer? bei :A"}, 2},
      {"an empty last line", {"A", "###", ""}, {"leer? bei :A"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFileBytes(dir / "zitate.004", CrLf(c.file));
    RunResult r = RunDorrapex(dir, {"4"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Report(c.reports, c.count, "004"));
  }
}

TEST(Dorrapex, FileNumbers) {
  struct Case {
    std::string param;
    std::string file_text;
  };
  // The number is filled up to three digits but not cut, so 7 gives "007" and 1234 stays as it is.
  // It is kept in 16 bits: 70000 - 65536 = 4464, which is the file that gets opened.
  const Case cases[] = {
      {"23", "023"}, {"7", "007"}, {" +7", "007"}, {"1234", "1234"}, {"70000", "4464"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    TempDir dir;
    // Only the file with the expected number exists, so a different reading of the parameter would
    // find nothing and end in the usage text.
    WriteFileBytes(dir / ("zitate." + c.file_text), CrLf({"a", "###"}));
    RunResult r = RunDorrapex(dir, {c.param});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Report({}, 1, c.file_text));
  }
}

TEST(Dorrapex, UsageText) {
  const std::vector<std::vector<std::string>> cases = {
      {}, {"x"}, {""}, {"7x", "neu"}, {"5"} /* no zitate.005 */, {"99999999999"}};
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? std::string("no parameter") : "\"" + args[0] + "\"");
    TempDir dir;
    // This file is the trap for "7x" with "neu": if the leading digit were taken as the number,
    // zitate.007 would be rewritten with a count line.
    WriteFileBytes(dir / "zitate.007", CrLf({"a", "###"}));
    RunResult r = RunDorrapex(dir, args);
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(ReadFileBytes(dir / "zitate.007"), CrLf({"a", "###"}));
  }
}

TEST(Dorrapex, EmptyFileIsNotRewritten) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.002", "");
  // A rewrite is asked for, but with nothing to read the file stays empty and does not receive a
  // "~0~" line; neither a work file nor a backup appears.
  RunResult r = RunDorrapex(dir, {"2", "neu"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Report({}, 0, "002"));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.002"), "");
  EXPECT_FALSE(FileExists(dir / "zitate.bak"));
  EXPECT_FALSE(FileExists(dir / "zitate.neu"));
}

TEST(Dorrapex, RewriteEndsLinesWithCrLfAndStopsAtCtrlZ) {
  struct Case {
    const char* what;
    std::string file;
    int count;
    std::string rewritten;
  };
  // A last line without line end still closes a quote, so "a", "###", "b" gives 2. The same rule
  // explains the lone "~9~": it is the last line of the file, which makes the count 1. Behind
  // Ctrl-Z nothing is counted or copied, so the second quote is missing from the new file.
  const Case cases[] = {
      {"LF line ends", "~000~\na\n###\nb\n###\n", 2, CrLf({"~2~", "a", "###", "b", "###"})},
      {"lone CR line ends", "a\r###\rb", 2, CrLf({"~2~", "a", "###", "b"})},
      {"Ctrl-Z after the last line", CrLf({"a", "###"}) + "\x1a" + CrLf({"b", "###"}), 1,
       CrLf({"~1~", "a", "###"})},
      {"count line with nothing behind it", CrLf({"~9~"}), 1, CrLf({"~1~"})},
      {"last line without line end", "~5~\r\na\r\n###\r\nb", 2, CrLf({"~2~", "a", "###", "b"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFileBytes(dir / "zitate.003", c.file);
    RunResult r = RunDorrapex(dir, {"3", "neu"});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Report({}, c.count, "003", WithCount("003", c.count)));
    EXPECT_EQ(ReadFileBytes(dir / "zitate.003"), c.rewritten);
    // The backup is compared with the raw input: it keeps the old line ends and also the bytes
    // behind Ctrl-Z, which the new file no longer has.
    EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), c.file);
  }
}

// Lines longer than 255 bytes reach the new file whole.
TEST(Dorrapex, RewriteKeepsLongLinesWhole) {
  TempDir dir;
  // With 300 bytes, a copy made through the 255-byte lines of the counting pass would lose 45 of
  // them.
  const std::string long_line(300, 'x');
  WriteFileBytes(dir / "zitate.001", CrLf({"~0~", long_line, "###", "kurz", "###"}));
  RunResult r = RunDorrapex(dir, {"1", "neu"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Report({}, 2, "001", WithCount("001", 2)));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~2~", long_line, "###", "kurz", "###"}));
}

// Whether a long first line is a count line is decided on its first 255 bytes, as the
// counting pass and the readers see it: a line that ends in "~" only beyond them is a
// text line of quote 1 and is copied whole; one whose first 255 bytes end in "~" is a
// count line and is dropped.
TEST(Dorrapex, LongFirstLineIsACountLineByItsFirst255Bytes) {
  struct Case {
    const char* what;
    std::string first_line;
    bool count_line;
  };
  // Both lines are 300 bytes long and begin and end with "~"; they differ in byte 255. In the
  // first it is an 'x', in the second it is the tilde, as 1 + 253 + 1 = 255.
  const Case cases[] = {
      {"tilde at byte 300 only", "~" + std::string(298, 'x') + "~", false},
      {"tilde at byte 255", "~" + std::string(253, 'x') + "~" + std::string(44, 'y') + "~", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string file = CrLf({c.first_line, "eins", "###", "zwei", "###"});
    WriteFileBytes(dir / "zitate.001", file);
    RunResult r = RunDorrapex(dir, {"1", "neu"});
    EXPECT_EQ(r.exit_code, 0);
    // The count is 2 either way, because the long line stands before "eins" without a separator
    // and belongs to the same quote if it is text.
    EXPECT_EQ(r.out, Report({}, 2, "001", WithCount("001", 2)));
    EXPECT_EQ(ReadFileBytes(dir / "zitate.001"),
              c.count_line ? CrLf({"~2~", "eins", "###", "zwei", "###"})
                           : CrLf({"~2~", c.first_line, "eins", "###", "zwei", "###"}));
    EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), file);
  }
}

// A file that ends with an empty line keeps it, so that the count names the quotes the
// new file holds: counting the new file gives the same number.
TEST(Dorrapex, EmptyLastLineIsKeptWithTheCount) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", CrLf({"a", "###", "b", "###", ""}));
  RunResult r = RunDorrapex(dir, {"1", "neu"});
  EXPECT_EQ(r.exit_code, 0);
  // The quotes are a, b and the empty one made by the last line. If the rewrite dropped that line,
  // counting the new file would give 2 while its count line says 3.
  EXPECT_EQ(r.out, Report({"leer? bei :b"}, 3, "001", WithCount("001", 3)));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~3~", "a", "###", "b", "###", ""}));

  // The input now starts with "~3~" from the first run. Removing that line must give back the
  // first file exactly, with its empty last line, and the count must not change.
  r = RunDorrapex(dir, {"1", "NONUM"});
  EXPECT_EQ(r.out, Report({"leer? bei :b"}, 3, "001", WithoutCount("001")));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"a", "###", "b", "###", ""}));
}

TEST(Dorrapex, LaterRewriteOfAnotherFileReplacesTheBackup) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", kFromSulventa);
  WriteFileBytes(dir / "zitate.002", CrLf({"zwei", "###"}));
  ASSERT_EQ(RunDorrapex(dir, {"1", "neu"}).exit_code, 0);
  EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), kFromSulventa);
  RunResult r = RunDorrapex(dir, {"2", "neu"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Report({}, 1, "002", WithCount("002", 1)));
  // The backup name does not depend on the file number, so the rewrite of zitate.002 displaces the
  // backup of zitate.001; only the latest rewrite can be undone from it.
  EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), CrLf({"zwei", "###"}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.002"), CrLf({"~1~", "zwei", "###"}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), CrLf({"~3~"}) + kBody);
}

// A work file that cannot be created stops the rewrite with the run-time error; the
// quote file stays as it was.
TEST(Dorrapex, WorkFileThatCannotBeCreatedLeavesTheQuoteFile) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", kFromSulventa);
  std::filesystem::create_directory(dir / "zitate.neu");
  RunResult r = RunDorrapex(dir, {"1", "neu"});
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.err, "Runtime error 5 (file access denied)\r\n");
  // Counting is finished and printed before the work file is opened. The text is spelled out here
  // because Report would add the end line, which an aborted run does not print.
  EXPECT_EQ(r.out, CrLf({"", "3 Zitate gefunden in zitate.001"}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), kFromSulventa);
  EXPECT_FALSE(FileExists(dir / "zitate.bak"));
}

TEST(Dorrapex, ReadOnlyFolderLeavesTheQuoteFile) {
#ifdef _WIN32
  GTEST_SKIP() << "folder permissions do not stop a Windows program under Wine";
#else
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", kFromSulventa);
  WriteFileBytes(dir / "zitate.bak", "alt");
  // Mode 0555 still lets the child enter the folder and read the quote file, but not create or
  // rename anything in it. Root ignores these bits, so the child has to run unprivileged.
  ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
  testsupport::RunOptions options;
  options.unprivileged = true;
  RunResult r = tooltest::Run("dorrapex", dir, {"1", "neu"}, options);
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(r.err, "Runtime error 5 (file access denied)\r\n");
  EXPECT_EQ(r.out, CrLf({"", "3 Zitate gefunden in zitate.001"}));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), kFromSulventa);
  // The old backup must survive a failed run, so it may be replaced only after the work file has
  // been written.
  EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), "alt");
  EXPECT_FALSE(FileExists(dir / "zitate.neu"));
#endif
}

// A full disk while the work file is written: the quote file and the backup stay.
TEST(Dorrapex, FullDiskLeavesTheQuoteFile) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", kFromSulventa);
  WriteFileBytes(dir / "zitate.bak", "alt");
  std::error_code ec;
  // The link lets the work file be opened, and the first bytes that really go out fail. This gives
  // error 101 for writing, where a work file that cannot be created gives error 5.
  std::filesystem::create_symlink(testsupport::IsWindowsBuild() ? "Z:\\dev\\full" : "/dev/full",
                                  dir / "zitate.neu", ec);
  if (ec) GTEST_SKIP() << "no symbolic link to /dev/full on this build: " << ec.message();
  RunResult r = RunDorrapex(dir, {"1", "neu"});
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(r.err, "Runtime error 101 (disk write error)\r\n");
  EXPECT_EQ(ReadFileBytes(dir / "zitate.001"), kFromSulventa);
  EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), "alt");
}

}  // namespace

namespace {

// A large file of mixed line ends, long lines and empty quotes over many read buffers:
// the count, the empty-quote reports and the rewritten file are those of a plain model
// that reads the file line by line.
TEST(Dorrapex, LargeMixedFileAgainstALineByLineModel) {
  // CR LF stands twice, so half of the text lines end with it and a quarter each with LF and CR.
  const char* const ends[] = {"\r\n", "\r\n", "\n", "\r"};
  std::string file = "~7~\r\n";
  for (int i = 0; file.size() < 400000; ++i) {
    // The lengths run from 0 to 419, so some lines are empty and others exceed 255 bytes; the
    // letter changes with each line, which makes a report name a recognisable text.
    file += std::string(static_cast<std::size_t>(i * 53 % 420), static_cast<char>('a' + i % 26));
    file += ends[i % 4];
    if (i % 3 == 2) file += "###\r\n";
    // At i = 5 the line above has just written a separator, so a second one makes an empty quote.
    // At i = 56 an empty line follows the separator instead, which is reported as well. At i = 22
    // no separator precedes, and the empty line belongs to a quote.
    if (i % 17 == 5) file += i % 2 ? "###\r\n" : "\r\n";  // an empty quote, or an empty line
  }
  // The file ends without a separator and without a line end, so the last quote is counted only
  // through the end of the file.
  file += "last";
  TempDir dir;
  WriteFileBytes(dir / "zitate.005", file);

  // The model.
  std::vector<std::string> reports;
  int count = 0;
  std::string rewritten;
  {
    // Counting uses lines cut to 255 bytes, which also shortens the text in the reports; the
    // second reader below returns whole lines for the expected file.
    platform::TextReader cut({.ctrl_z_ends_file = true, .cut_lines_255 = true});
    ASSERT_EQ(cut.Open(dir / "zitate.005"), 0);
    bool empty_quote = false;
    std::string last_text;
    while (!cut.Eof()) {
      const std::string line = cut.ReadLine();
      const bool separator = line.substr(0, 3) == "###";
      // The order of the three steps matters. Text clears the flag before the report is decided,
      // and a separator sets it only afterwards, so the first "###" behind text reports nothing
      // and the next one does.
      if (!separator && !line.empty()) {
        empty_quote = false;
        last_text = line;
      }
      if (empty_quote) reports.push_back("leer? bei :" + last_text);
      // Eof is asked after the line has been read, so the last line closes a quote whatever it
      // holds. Being one condition, it counts a separator on the last line once and not twice.
      if (separator || cut.Eof()) {
        ++count;
        empty_quote = true;
      }
    }
    platform::TextReader whole({.ctrl_z_ends_file = true, .cut_lines_255 = false});
    ASSERT_EQ(whole.Open(dir / "zitate.005"), 0);
    // Must be read and thrown away before the loop, or the old "~7~" would stand as text below the
    // new count line.
    whole.ReadLine();  // the count line
    rewritten = "~" + std::to_string(count) + "~\r\n";
    while (!whole.Eof()) rewritten += whole.ReadLine() + "\r\n";
  }
  // Makes sure that the generated file really contains empty quotes; with an empty list the
  // comparison of the reports would prove little.
  ASSERT_GT(reports.size(), 10u);

  RunResult r = RunDorrapex(dir, {"5", "neu"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Report(reports, count, "005", WithCount("005", count)));
  EXPECT_EQ(ReadFileBytes(dir / "zitate.005"), rewritten);
  EXPECT_EQ(ReadFileBytes(dir / "zitate.bak"), file);
}

}  // namespace
