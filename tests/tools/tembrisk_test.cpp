// Process-level tests of tembrisk: the quote named by the last log line, the call line,
// the question and the move of the last log line to the top.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/textfile.h"
#include "tests/tools/tool_test.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

using testsupport::ReadFileBytes;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFileBytes;
using tooltest::CrLf;

const std::string kQuestion = "Soll das Zitat in der Reihe ganz nach hinten geschoben werden ?";
const std::string kPrompt =
    "Beim n\x84"
    "chsten Aufruf tembrisk w\x81"
    "rde dann das vorletzte Zitat gezeigt. (N)/J ";

// Runs tembrisk with the data folder `dir` and the key bytes on standard input.
RunResult RunTembrisk(const TempDir& dir, const std::string& keys = "") {
  testsupport::RunOptions options;
  options.env = {{"pernoval", dir.path()}};
  options.stdin_data = keys;
  return tooltest::Run("tembrisk", dir, {}, options);
}

// What tembrisk prints for a quote: the quote lines between empty lines, the call line,
// and, when asked, the question with the prompt ended by the line end after the key.
std::string Shown(const std::vector<std::string>& quote, int q, int f, bool asked) {
  std::vector<std::string> lines{""};
  lines.insert(lines.end(), quote.begin(), quote.end());
  lines.push_back("");
  lines.push_back("Aufruf: zitat " + std::to_string(q) + " " + std::to_string(f) +
                  " erzeugt dieses Zitat !");
  std::string out = CrLf(lines);
  if (asked) out += CrLf({"", kQuestion, kPrompt});
  return out + CrLf({""});
}

// The output of a run that asked, up to the line end after the key.
std::string ShownUpToKey(const std::vector<std::string>& quote, int q, int f) {
  std::string out = Shown(quote, q, f, true);
  return out.substr(0, out.size() - 2);  // without the closing empty line
}

// The output of a run that asked and then failed with `message` during the move.
std::string ShownThenFailed(const std::vector<std::string>& quote, int q, int f,
                            const std::string& message) {
  return ShownUpToKey(quote, q, f) + CrLf({"", message, ""});
}

const std::string kTwoLineLog = CrLf({"zitat 17 23", "zitat 5 30"});
const std::string kMovedLog = CrLf({"zitat 5 30", "zitat 17 23"});

// zitate.023 with quote 17 "Siebzehn", zitate.030 with quote 5 "Fuenf a", "Fuenf b".
void WriteTwoQuoteFiles(const TempDir& dir) {
  std::vector<std::string> q23{"~017~"};
  for (int i = 1; i <= 17; ++i) q23.insert(q23.end(), {"Zitat " + std::to_string(i), "###"});
  q23[q23.size() - 2] = "Siebzehn";
  WriteFileBytes(dir / "zitate.023", CrLf(q23));
  WriteFileBytes(dir / "zitate.030", CrLf({"eins", "###", "zwei", "###", "drei", "###", "vier",
                                           "###", "Fuenf a", "Fuenf b", "### Ende", "sechs"}));
}

#ifndef _WIN32
void SetMode(const std::string& path, mode_t mode) {
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}
#endif

TEST(Tembrisk, TwoLineLogShowsLastQuoteAndMovesItsLine) {
  TempDir dir;
  WriteTwoQuoteFiles(dir);
  WriteFileBytes(dir / "verudida.log", kTwoLineLog);

  RunResult r = RunTembrisk(dir, "J");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Fuenf a", "Fuenf b"}, 5, 30, true));
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), kMovedLog);
  EXPECT_FALSE(testsupport::FileExists(dir / "verudida.bak"));

  // The next run shows the quote logged before it.
  r = RunTembrisk(dir, "n");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Siebzehn"}, 17, 23, true));
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), kMovedLog);
}

TEST(Tembrisk, OnlyJAndYInEitherCaseMoveTheLine) {
  struct Case {
    std::string keys;
    bool moves;
  };
  const Case cases[] = {{"J", true},  {"j", true},  {"Y", true},   {"y", true},
                        {"N", false}, {"n", false}, {"\r", false}, {"\n", false},
                        {"x", false}, {" ", false}, {"", false},   {"nj", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("keys \"" + c.keys + "\"");
    TempDir dir;
    WriteTwoQuoteFiles(dir);
    WriteFileBytes(dir / "verudida.log", kTwoLineLog);
    RunResult r = RunTembrisk(dir, c.keys);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Shown({"Fuenf a", "Fuenf b"}, 5, 30, true));
    EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), c.moves ? kMovedLog : kTwoLineLog);
  }
}

TEST(Tembrisk, OneLineLogAsksNothing) {
  TempDir dir;
  WriteTwoQuoteFiles(dir);
  WriteFileBytes(dir / "verudida.log", CrLf({"zitat 17 23"}));
  RunResult r = RunTembrisk(dir, "J");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Siebzehn"}, 17, 23, false));
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), CrLf({"zitat 17 23"}));
}

TEST(Tembrisk, LogLinesThatDoNotParseGiveZero) {
  struct Case {
    std::string log;
    int quote, file;
    std::string file_text;
  };
  const Case cases[] = {
      {"", 0, 0, "000"},                              // an empty log is one empty line
      {CrLf({"zitat 1 23", ""}), 0, 0, "000"},        // the last line is empty
      {CrLf({"zitat 4 7x"}), 4, 0, "000"},            // anything after the file number
      {CrLf({"zitat 4"}), 0, 4, "004"},               // no blank after the quote number
      {CrLf({"zitat"}), 0, 0, "000"},                 // no blank at all
      {CrLf({"gezeigt   3   12"}), 3, 12, "012"},     // any first word, several blanks
      {CrLf({"zitat -2 70000"}), -2, 70000, "4464"},  // the file number's low 16 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("log \"" + c.log + "\"");
    TempDir dir;
    WriteFileBytes(dir / "verudida.log", c.log);
    RunResult r = RunTembrisk(dir);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, CrLf({"", "zitate." + c.file_text + " ist leider unbrauchbar !", ""}));
    EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), c.log);
  }
}

TEST(Tembrisk, QuoteNumberZeroShowsTheFirstQuote) {
  TempDir dir;
  WriteFileBytes(dir / "verudida.log", "");
  WriteFileBytes(dir / "zitate.000", CrLf({"Null", "###", "Eins", "###"}));
  RunResult r = RunTembrisk(dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Null"}, 0, 0, false));
}

TEST(Tembrisk, MissingLogAndMissingQuoteFile) {
  TempDir dir;
  RunResult r = RunTembrisk(dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, CrLf({"", "Kein Log zum letzten Zitat vorhanden !", ""}));
  EXPECT_FALSE(testsupport::FileExists(dir / "verudida.log"));

  WriteFileBytes(dir / "verudida.log", CrLf({"zitat 2 9"}));
  r = RunTembrisk(dir);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, CrLf({"", "zitate.009 ist leider unbrauchbar !", ""}));
}

TEST(Tembrisk, LogAndQuotesInTheCurrentFolderWithoutVariable) {
  TempDir dir;
  WriteTwoQuoteFiles(dir);
  WriteFileBytes(dir / "verudida.log", CrLf({"zitat 17 23"}));
  testsupport::RunOptions options;
  options.env = {{"pernoval", std::nullopt}};
  RunResult r = tooltest::Run("tembrisk", dir, {}, options);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Siebzehn"}, 17, 23, false));
}

TEST(Tembrisk, PassingOverQuotes) {
  struct Case {
    const char* what;
    std::vector<std::string> file;  // zitate.001, lines with CR LF
    int quote;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"zero count line does not stop it",
       {"~000~", "a", "###", "b1", "b2", "###"},
       2,
       {"b1", "b2"}},
      {"first quote of one line, nothing after it", {"einzig"}, 1, {"einzig", ""}},
      {"count line and one line", {"~1~", "einzig"}, 1, {"einzig", ""}},
      {"last quote without separator", {"a", "###", "b"}, 2, {"b"}},
      {"beyond the end: the last line", {"a", "###", "b"}, 9, {"b", ""}},
      {"beyond the end after a separator", {"a", "###", "b", "###"}, 9, {""}},
      {"empty quote in the middle", {"a", "###", "###", "c", "###"}, 2, {}},
      {"a line of 300 bytes is cut",
       {"a", "###", std::string(300, 'x'), "###"},
       2,
       {std::string(255, 'x')}},
      {"quote line in Windows-1252", {"K\xE4se \xFC"}, 1, {"K\xC3\xA4se \xC3\xBC", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFileBytes(dir / "zitate.001", CrLf(c.file));
    const std::string log = CrLf({"zitat " + std::to_string(c.quote) + " 1"});
    WriteFileBytes(dir / "verudida.log", log);
    RunResult r = RunTembrisk(dir);
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Shown(c.shown, c.quote, 1, false));
  }
}

// A first quote that is empty (a separator right after the count line) is quote 1, as
// for zitat: tembrisk shows the quote that zitat showed under the logged number.
TEST(Tembrisk, EmptyFirstQuoteCountsAsQuoteOneLikeZitat) {
  const std::vector<std::vector<std::string>> files = {
      {"###", "zwei", "###", "drei a", "drei b", "###"},
      {"~~", "###", "zwei", "###", "drei a", "drei b", "###"},
  };
  const std::vector<std::vector<std::string>> expected = {{}, {"zwei"}, {"drei a", "drei b"}};
  for (const auto& file : files) {
    for (int quote = 1; quote <= 3; ++quote) {
      SCOPED_TRACE("quote " + std::to_string(quote) + " of " + CrLf(file));
      TempDir dir;
      WriteFileBytes(dir / "zitate.001", CrLf(file));
      WriteFileBytes(dir / "verudida.log", CrLf({"zitat " + std::to_string(quote) + " 1"}));
      RunResult r = RunTembrisk(dir);
      EXPECT_EQ(r.exit_code, 0);
      EXPECT_EQ(r.out, Shown(expected[static_cast<std::size_t>(quote - 1)], quote, 1, false));

      // zitat prints the same quote lines for that number (without the log).
      testsupport::RunOptions options;
      options.env = {{"pernoval", std::nullopt}};
      RunResult z = tooltest::Run("zitat", dir, {std::to_string(quote), "1"}, options);
      std::vector<std::string> zitat_lines{""};
      for (const auto& l : expected[static_cast<std::size_t>(quote - 1)]) zitat_lines.push_back(l);
      zitat_lines.push_back("");
      EXPECT_EQ(z.out, CrLf(zitat_lines));
    }
  }
}

TEST(Tembrisk, LongLogMovesItsLastLineAndKeepsEveryLine) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", CrLf({"a", "###", "b", "###"}));
  std::vector<std::string> lines;
  for (int i = 1; i <= 40000; ++i) lines.push_back("zitat " + std::to_string(i) + " 1");
  lines[1] = std::string(300, 'L');  // a long line stays whole
  lines.back() = "zitat 2 1";
  WriteFileBytes(dir / "verudida.log", CrLf(lines));

  RunResult r = RunTembrisk(dir, "y");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"b"}, 2, 1, true));
  std::vector<std::string> moved{lines.back()};
  moved.insert(moved.end(), lines.begin(), lines.end() - 1);
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), CrLf(moved));
  EXPECT_FALSE(testsupport::FileExists(dir / "verudida.bak"));
}

TEST(Tembrisk, WorkFileThatCannotBeCreatedLeavesTheLog) {
  TempDir dir;
  WriteTwoQuoteFiles(dir);
  WriteFileBytes(dir / "verudida.log", kTwoLineLog);
  std::filesystem::create_directory(dir / "verudida.bak");
  RunResult r = RunTembrisk(dir, "j");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out,
            ShownThenFailed({"Fuenf a", "Fuenf b"}, 5, 30, "Kann bak-Datei nicht erstellen"));
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), kTwoLineLog);
}

TEST(Tembrisk, FolderWithoutWriteAccessLeavesTheLog) {
#ifdef _WIN32
  GTEST_SKIP() << "folder permissions do not stop a Windows program under Wine";
#else
  TempDir dir;
  WriteTwoQuoteFiles(dir);
  WriteFileBytes(dir / "verudida.log", kTwoLineLog);
  SetMode(dir.path(), 0555);
  testsupport::RunOptions options;
  options.env = {{"pernoval", dir.path()}};
  options.stdin_data = "J";
  options.unprivileged = true;
  RunResult r = tooltest::Run("tembrisk", dir, {}, options);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out,
            ShownThenFailed({"Fuenf a", "Fuenf b"}, 5, 30, "Kann bak-Datei nicht erstellen"));
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), kTwoLineLog);
  EXPECT_FALSE(testsupport::FileExists(dir / "verudida.bak"));
#endif
}

// A log that cannot be replaced by the complete copy (a folder that forbids it on Linux;
// on Windows a log held open by a process that does not share its deletion) stays as it
// was, and the copy holds the moved lines.
TEST(Tembrisk, LogThatCannotBeReplacedStaysAsItWas) {
  TempDir dir;
  WriteTwoQuoteFiles(dir);
  WriteFileBytes(dir / "verudida.log", kTwoLineLog);
  testsupport::RunOptions options;
  options.env = {{"pernoval", dir.path()}};
  options.stdin_data = "J";
#ifdef _WIN32
  const HANDLE hold = CreateFileW(std::filesystem::path(dir / "verudida.log").wstring().c_str(),
                                  GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(hold, INVALID_HANDLE_VALUE);
#else
  WriteFileBytes(dir / "verudida.bak", "");
  SetMode(dir / "verudida.bak", 0666);
  SetMode(dir.path(), 0555);
  options.unprivileged = true;
#endif
  RunResult r = tooltest::Run("tembrisk", dir, {}, options);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, ShownThenFailed({"Fuenf a", "Fuenf b"}, 5, 30,
                                   "Fehler beim Umbenennen bak->Logbuch !"));
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), kTwoLineLog);
  EXPECT_EQ(ReadFileBytes(dir / "verudida.bak"), kMovedLog);
#ifdef _WIN32
  CloseHandle(hold);
#endif
}

// A full disk under the work file: the log is never erased before its copy is complete.
TEST(Tembrisk, FullDiskDuringTheMoveKeepsTheLog) {
  struct Case {
    const char* what;
    int lines;
    int exit_code;
    bool message;
  };
  // A short log fails when the work file is closed, a long one while its lines are copied.
  const Case cases[] = {{"short log", 2, 0, true}, {"long log", 40000, 101, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteTwoQuoteFiles(dir);
    std::vector<std::string> lines;
    for (int i = 1; i < c.lines; ++i) lines.push_back("zitat 17 23");
    lines.push_back("zitat 5 30");
    const std::string log = CrLf(lines);
    WriteFileBytes(dir / "verudida.log", log);
    std::error_code ec;
    std::filesystem::create_symlink(testsupport::IsWindowsBuild() ? "Z:\\dev\\full" : "/dev/full",
                                    dir / "verudida.bak", ec);
    if (ec) GTEST_SKIP() << "no symbolic link to /dev/full on this build: " << ec.message();
    RunResult r = RunTembrisk(dir, "J");
    EXPECT_EQ(r.exit_code, c.exit_code);
    if (c.message) {
      EXPECT_EQ(r.out, ShownThenFailed({"Fuenf a", "Fuenf b"}, 5, 30,
                                       "Fehler beim L\x94schen der bak-Datei !"));
    } else {
      EXPECT_EQ(r.out, ShownUpToKey({"Fuenf a", "Fuenf b"}, 5, 30));
      EXPECT_EQ(r.err, "Runtime error 101 (disk write error)\r\n");
    }
    EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), log);
  }
}

// The lines of a log, each without its line end.
std::multiset<std::string> LogLines(const std::string& log) {
  std::multiset<std::string> lines;
  std::istringstream in(log);
  std::string line;
  while (std::getline(in, line, '\n')) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.insert(line);
  }
  return lines;
}

// zitat appends to the log again and again while tembrisk moves its last line to the
// top: every line that was in the log before a move is still there after it (lines
// appended while the move runs may be lost, never the log).
TEST(Tembrisk, MoveWhileZitatAppendsKeepsEveryLine) {
  TempDir dir;
  std::vector<std::string> quotes;
  std::vector<std::string> log;
  for (int k = 1; k <= 20; ++k) {
    quotes.insert(quotes.end(), {"Zitat " + std::to_string(k), "###"});
    log.push_back("zitat " + std::to_string(k) + " 23");
  }
  WriteFileBytes(dir / "zitate.023", CrLf(quotes));
  WriteFileBytes(dir / "zitate.024", CrLf({"A"}));
  WriteFileBytes(dir / "verudida.log", CrLf(log));

  std::atomic<bool> stop{false};
  std::atomic<int> appended{0};
  std::atomic<int> failed{0};
  std::thread zitat([&] {
    while (!stop) {
      testsupport::RunOptions options;
      options.env = {{"pernoval", dir.path()}};
      const RunResult r = tooltest::Run("zitat", dir, {"1", "24"}, options);
      if (r.exit_code == 0 && r.out == CrLf({"", "A", ""}))
        ++appended;
      else
        ++failed;
    }
  });
  const int moves = testsupport::IsWindowsBuild() ? 10 : 40;
  for (int i = 0; i < moves; ++i) {
    const std::multiset<std::string> before = LogLines(ReadFileBytes(dir / "verudida.log"));
    const RunResult r = RunTembrisk(dir, "J");
    const std::multiset<std::string> after = LogLines(ReadFileBytes(dir / "verudida.log"));
    EXPECT_EQ(r.exit_code, 0);
    // Windows cannot replace a file that another process holds open at that moment: the
    // move then fails with its message and leaves the log as it was. On Linux it never
    // fails.
    const bool replace_failed =
        r.out.ends_with(CrLf({"", "Fehler beim Umbenennen bak->Logbuch !", ""}));
    if (!testsupport::IsWindowsBuild() || !replace_failed) {
      EXPECT_EQ(r.out.find("Fehler"), std::string::npos) << r.out;
    }
    EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()))
        << "move " << i << " lost a line";
  }
  stop = true;
  zitat.join();
  EXPECT_EQ(failed, 0);
  EXPECT_GT(appended, 0);
  for (const std::string& line : log)
    EXPECT_EQ(LogLines(ReadFileBytes(dir / "verudida.log")).count(line), 1u) << line;
}

}  // namespace

namespace {

// A log of mixed line ends over many read buffers, a long line in it and a last line
// without line end: the moved log holds every line as the plain reader reads it, each
// ended by CR LF, the last one first.
TEST(Tembrisk, MixedLogAgainstALineByLineModel) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.001", CrLf({"a", "###", "b", "###"}));
  const char* const ends[] = {"\r\n", "\n", "\r", "\r\n"};
  std::string log;
  for (int i = 1; log.size() < 300000; ++i) {
    log += i % 1000 == 7 ? std::string(70000, 'L') : "zitat " + std::to_string(i) + " 1";
    log += ends[i % 4];
  }
  log += "zitat 2 1";
  WriteFileBytes(dir / "verudida.log", log);
  std::vector<std::string> lines;
  {
    platform::TextReader model({.ctrl_z_ends_file = true, .cut_lines_255 = false});
    ASSERT_EQ(model.Open(dir / "verudida.log"), 0);
    while (!model.Eof()) lines.push_back(model.ReadLine());
  }
  RunResult r = RunTembrisk(dir, "J");
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"b"}, 2, 1, true));
  std::vector<std::string> moved{lines.back()};
  moved.insert(moved.end(), lines.begin(), lines.end() - 1);
  EXPECT_EQ(ReadFileBytes(dir / "verudida.log"), CrLf(moved));
}

}  // namespace
