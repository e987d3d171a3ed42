// Process-level tests of zitat: each case starts the built program in a fresh folder and
// compares its standard output byte for byte, its exit code and the shown-quote log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "shared/range_marker.h"
#include "tests/support/process.h"
#include "tests/tools/tool_test.h"

#ifdef _WIN32
#include <windows.h>
#undef CopyFile  // the test support's own CopyFile, not the Windows macro
#endif

namespace {

using testsupport::ReadFileBytes;
using testsupport::RunOptions;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFileBytes;
using tooltest::CrLf;

constexpr char kLog[] = "verudida.log";

// Options for one run: every spelling of the folder variable removed, then `name` set to
// `folder` when one is given.
RunOptions Env(const std::optional<std::string>& folder, const std::string& name = "pernoval") {
  RunOptions options;
  for (const char* spelling : {"pernoval", "PERNOVAL", "Pernoval"})
    options.env.emplace_back(spelling, std::nullopt);
  if (folder) options.env.emplace_back(name, *folder);
  return options;
}

RunResult Zitat(const TempDir& dir, const std::vector<std::string>& args, RunOptions options) {
  return tooltest::Run("zitat", dir, args, std::move(options));
}

// The output of a quote that was found: an empty line, its lines, an empty line.
std::string Shown(const std::vector<std::string>& lines) {
  return "\r\n" + CrLf(lines) + "\r\n";
}

std::string Unusable(const std::string& file_text) {
  return "\r\nzitate." + file_text + " ist leider unbrauchbar !\r\n\r\n";
}

std::string Sorry(int passed) {
  return "\r\nSORRY - nur " + std::to_string(passed) + " Zitat(e) vorhanden !\r\n\r\n";
}

std::string Three(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%03d", n);
  return text;
}

// One quote file whose quote k reads "Datei NNN Zitat k", `quotes` quotes in all.
std::string NumberedQuotes(int file, int quotes, const std::string& count_line = "") {
  std::vector<std::string> lines;
  if (!count_line.empty()) lines.push_back(count_line);
  for (int k = 1; k <= quotes; ++k) {
    lines.push_back("Datei " + Three(file) + " Zitat " + std::to_string(k));
    lines.push_back("###");
  }
  return CrLf(lines);
}

struct LogLine {
  int quote = 0;
  int file = 0;
};

// The last line of the log, read as "zitat <quote> <file>".
std::optional<LogLine> LastLogLine(const std::string& log) {
  std::istringstream in(log);
  std::string line;
  std::string last;
  while (std::getline(in, line)) last = line;
  std::istringstream fields(last);
  std::string word;
  LogLine entry;
  if (!(fields >> word >> entry.quote >> entry.file) || word != "zitat") return std::nullopt;
  return entry;
}

// ---------------------------------------------------------------------------------------
// Cases that differ only in the quote file zitate.023 and the parameters.

struct FileCase {
  const char* name;
  std::string quote_file;
  std::vector<std::string> args;
  std::string out;
  std::string log;  // empty: no log is written
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.name;
}

class ZitatFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ZitatFile, PrintsAndLogs) {
  const FileCase& c = GetParam();
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", c.quote_file);
  const RunResult r = Zitat(dir, c.args, Env(dir.path()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, "");
  if (c.log.empty())
    EXPECT_FALSE(testsupport::FileExists(dir / kLog));
  else
    EXPECT_EQ(ReadFileBytes(dir / kLog), c.log);
}

const std::string kThreeQuotes = CrLf({"Eins", "###", "Zwei a", "Zwei b", "### Ende", "Drei"});

INSTANTIATE_TEST_SUITE_P(
    Cases, ZitatFile,
    ::testing::Values(
        FileCase{
            "ByNumber", kThreeQuotes, {"2", "23"}, Shown({"Zwei a", "Zwei b"}), "zitat 2 23\r\n"},
        FileCase{"FirstQuote", kThreeQuotes, {"1", "23"}, Shown({"Eins"}), "zitat 1 23\r\n"},
        // The counting stops at the wanted quote; the last one is reached too.
        FileCase{"LastQuoteWithoutSeparator",
                 kThreeQuotes,
                 {"3", "23"},
                 Shown({"Drei"}),
                 "zitat 3 23\r\n"},
        FileCase{"CountLine",
                 CrLf({"~2~", "A", "###", "B"}),
                 {"2", "23"},
                 Shown({"B"}),
                 "zitat 2 23\r\n"},
        FileCase{"CountLineWithBlankBeforeDigits",
                 CrLf({"~ 2~", "A", "###", "B"}),
                 {"1", "23"},
                 Shown({"A"}),
                 "zitat 1 23\r\n"},
        // A count line that promises more than the file holds: the pick lies beyond the end.
        FileCase{"CountLinePromisesTooMuch",
                 CrLf({"~5~", "A", "###", "B"}),
                 {"4", "23"},
                 Sorry(2),
                 "zitat 4 23\r\n"},
        // The zero count line: all quotes are passed over, the log names one more.
        FileCase{"ZeroCountLine",
                 CrLf({"~000~", "A", "###", "B", "###", "C"}),
                 {"1", "23"},
                 Sorry(3),
                 "zitat 4 23\r\n"},
        FileCase{
            "ZeroCountLineWithoutQuotes", CrLf({"~0~"}), {"1", "23"}, Sorry(0), "zitat 2 23\r\n"},
        // A count line without a count is the only line: counted as one quote, then dropped.
        FileCase{
            "CountLineWithoutCountAlone", CrLf({"~x~"}), {"1", "23"}, Sorry(0), "zitat 1 23\r\n"},
        FileCase{"CountLineWithoutCount",
                 CrLf({"~~", "A", "###", "B"}),
                 {"2", "23"},
                 Shown({"B"}),
                 "zitat 2 23\r\n"},
        FileCase{
            "EmptyQuote", CrLf({"A", "###", "###", "C"}), {"2", "23"}, Shown({}), "zitat 2 23\r\n"},
        // An empty file: two empty lines before the message, and no log line.
        FileCase{"EmptyFile", "", {"1", "23"}, "\r\n" + Unusable("023"), ""},
        FileCase{"CallLine",
                 kThreeQuotes,
                 {"2", "23", "x"},
                 "\r\nZwei a\r\nZwei b\r\n\r\nAufruf: zitat 2 23 erzeugt dieses Zitat !\r\n",
                 "zitat 2 23\r\n"},
        FileCase{"EmptyThirdParameter",
                 kThreeQuotes,
                 {"2", "23", ""},
                 Shown({"Zwei a", "Zwei b"}),
                 "zitat 2 23\r\n"},
        FileCase{"LongLineCutTo255",
                 CrLf({std::string(255, 'a') + std::string(45, 'b')}),
                 {"1", "23"},
                 Shown({std::string(255, 'a')}),
                 "zitat 1 23\r\n"},
        // Windows-1252 bytes arrive as UTF-8 when there is no console.
        FileCase{"Windows1252ToUtf8",
                 CrLf({"K\xE4se \x80 \xFC\xDF"}),
                 {"1", "23"},
                 Shown({"K\xC3\xA4se \xE2\x82\xAC \xC3\xBC\xC3\x9F"}),
                 "zitat 1 23\r\n"},
        FileCase{"LfAndLoneCrLineEnds",
                 "A\nB\r###\rC",
                 {"1", "23"},
                 Shown({"A", "B"}),
                 "zitat 1 23\r\n"},
        // Byte 26 ends the file: nothing after it belongs to quote 2.
        FileCase{"CtrlZEndsFile",
                 "A\r\n###\r\nB\r\n\x1A###\r\nC\r\n",
                 {"2", "23"},
                 Shown({"B"}),
                 "zitat 2 23\r\n"},
        // A quote number above the count, or one that does not parse, gives a random quote;
        // with one quote in the file that is quote 1.
        FileCase{"WantedBeyondCount", CrLf({"Nur"}), {"9", "23"}, Shown({"Nur"}), "zitat 1 23\r\n"},
        FileCase{"QuoteNumberNotANumber",
                 CrLf({"Nur", "###"}),
                 {"abc", "23"},
                 Shown({"Nur"}),
                 "zitat 1 23\r\n"}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// Lines of every length up to 40 bytes, ended in turn by CR LF, LF and a lone CR, with other
// control bytes inside that end no line: each comes out as one line.
TEST(Zitat, LineEndsAtEveryLength) {
  const char* const ends[] = {"\r\n", "\n", "\r"};
  const std::string filler = "ab\tc\x01\x0B\x0C\x19\x1B\x7F\xA0 0123456789 0123456789 0123456789";
  std::string file;
  std::vector<std::string> lines;
  for (std::size_t length = 0; length <= 40; ++length) {
    lines.push_back(filler.substr(0, length));
    file += lines.back() + ends[length % 3];
  }
  file += "###\r\nZwei\r\n";
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", file);
  const RunResult r = Zitat(dir, {"1", "23"}, Env(dir.path()));
  EXPECT_EQ(r.exit_code, 0);
  std::vector<std::string> printed;
  for (const std::string& line : lines) {
    std::string utf8;
    for (char c : line) utf8 += c == '\xA0' ? std::string("\xC2\xA0") : std::string(1, c);
    printed.push_back(utf8);
  }
  EXPECT_EQ(r.out, Shown(printed));
  EXPECT_EQ(ReadFileBytes(dir / kLog), "zitat 1 23\r\n");
}

// Byte 26 ends the file wherever it stands in the line.
TEST(Zitat, CtrlZAtAnyOffset) {
  for (std::size_t offset : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47}) {
    SCOPED_TRACE(offset);
    const std::string text(offset, 'x');
    TempDir dir;
    WriteFileBytes(dir / "zitate.023", text + "\x1A" + "mehr\r\n###\r\nZwei\r\n");
    const RunResult r = Zitat(dir, {"2", "23"}, Env(dir.path()));
    EXPECT_EQ(r.out, Shown({text}));
    EXPECT_EQ(ReadFileBytes(dir / kLog), "zitat 1 23\r\n");
  }
}

// ---------------------------------------------------------------------------------------
// File numbers: parameter 2 taken as a 16-bit number and padded to three digits.

struct FileNumberCase {
  const char* name;
  std::string param;
  std::string file_text;
  int logged;  // the number in the log line
};

void PrintTo(const FileNumberCase& c, std::ostream* os) {
  *os << c.name;
}

class ZitatFileNumber : public ::testing::TestWithParam<FileNumberCase> {};

TEST_P(ZitatFileNumber, NamesTheFile) {
  const FileNumberCase& c = GetParam();
  TempDir dir;
  WriteFileBytes(dir / ("zitate." + c.file_text), CrLf({"Datei " + c.file_text}));
  const RunResult r = Zitat(dir, {"1", c.param}, Env(dir.path()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Datei " + c.file_text}));
  EXPECT_EQ(ReadFileBytes(dir / kLog), "zitat 1 " + std::to_string(c.logged) + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZitatFileNumber,
                         ::testing::Values(FileNumberCase{"Seven", "7", "007", 7},
                                           FileNumberCase{"Zero", "0", "000", 0},
                                           FileNumberCase{"FourDigits", "1234", "1234", 1234},
                                           FileNumberCase{"Low16Bits", "70000", "4464", 4464},
                                           FileNumberCase{"LeadingBlank", " 24", "024", 24}),
                         [](const ::testing::TestParamInfo<FileNumberCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(Zitat, NegativeFileNumberNamesMissingFile) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.005", CrLf({"A"}));
  const RunResult r = Zitat(dir, {"1", "-5"}, Env(dir.path()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Unusable("0-5"));
  EXPECT_FALSE(testsupport::FileExists(dir / kLog));
}

TEST(Zitat, MissingQuoteFile) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.024", CrLf({"A"}));
  const RunResult r = Zitat(dir, {"1", "23"}, Env(dir.path()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Unusable("023"));
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(testsupport::FileExists(dir / kLog));
}

TEST(Zitat, QuoteFileThatIsAFolder) {
  TempDir dir;
  std::filesystem::create_directory(dir / "zitate.023");
  const RunResult r = Zitat(dir, {"1", "23"}, Env(dir.path()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Unusable("023"));
  EXPECT_FALSE(testsupport::FileExists(dir / kLog));
}

// ---------------------------------------------------------------------------------------
// The data folder.

class ZitatFolderVariable : public ::testing::TestWithParam<std::string> {};

TEST_P(ZitatFolderVariable, NameMatchedInAnyCase) {
  TempDir data;
  TempDir cwd;
  WriteFileBytes(data / "zitate.023", CrLf({"Aus dem Datenordner"}));
  WriteFileBytes(cwd / "zitate.023", CrLf({"Aus dem aktuellen Ordner"}));
  const RunResult r = Zitat(cwd, {"1", "23"}, Env(data.path(), GetParam()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Aus dem Datenordner"}));
  EXPECT_EQ(ReadFileBytes(data / kLog), "zitat 1 23\r\n");
  EXPECT_FALSE(testsupport::FileExists(cwd / kLog));
}

INSTANTIATE_TEST_SUITE_P(Spellings, ZitatFolderVariable,
                         ::testing::Values("pernoval", "PERNOVAL", "Pernoval", "pErNoVaL"));

TEST(Zitat, FolderValueEndingInSeparator) {
  TempDir data;
  WriteFileBytes(data / "zitate.023", CrLf({"A"}));
  const RunResult r = Zitat(data, {"1", "23"}, Env(data.path() + testsupport::PathDelim()));
  EXPECT_EQ(r.out, Shown({"A"}));
  EXPECT_EQ(ReadFileBytes(data / kLog), "zitat 1 23\r\n");
}

TEST(Zitat, UnsetFolderReadsCurrentFolderWithoutLog) {
  TempDir cwd;
  WriteFileBytes(cwd / "zitate.023", CrLf({"Hier"}));
  const RunResult r = Zitat(cwd, {"1", "23"}, Env(std::nullopt));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Hier"}));
  EXPECT_FALSE(testsupport::FileExists(cwd / kLog));
}

TEST(Zitat, EmptyFolderValueReadsCurrentFolderWithoutLog) {
  TempDir cwd;
  WriteFileBytes(cwd / "zitate.023", CrLf({"Hier"}));
  const RunResult r = Zitat(cwd, {"1", "23"}, Env(std::string()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Hier"}));
  EXPECT_FALSE(testsupport::FileExists(cwd / kLog));
}

TEST(Zitat, MissingFolder) {
  TempDir cwd;
  WriteFileBytes(cwd / "zitate.023", CrLf({"Hier"}));
  const std::string missing = cwd / "fehlt";
  const RunResult r = Zitat(cwd, {"1", "23"}, Env(missing));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Unusable("023"));
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_FALSE(testsupport::FileExists(cwd / kLog));
}

// ---------------------------------------------------------------------------------------
// The log.

TEST(Zitat, ExistingLogIsAppendedTo) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", kThreeQuotes);
  WriteFileBytes(dir / kLog, "zitat 5 30\r\nzitat 1 24\r\n");
  const RunResult r = Zitat(dir, {"3", "23"}, Env(dir.path()));
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"Drei"}));
  EXPECT_EQ(ReadFileBytes(dir / kLog), "zitat 5 30\r\nzitat 1 24\r\nzitat 3 23\r\n");
}

// When the log cannot be written the program stops with the run-time error report: the
// quote is out already, the closing line end is not.
void ExpectLogWriteFailure(const RunResult& r, int number, const std::string& report) {
  EXPECT_EQ(r.exit_code, number);
  EXPECT_EQ(r.out, "\r\nA\r\n");
  EXPECT_EQ(r.err, report + "\r\n");
}

TEST(Zitat, LogThatIsAFolder) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", CrLf({"A"}));
  std::filesystem::create_directory(dir / kLog);
  ExpectLogWriteFailure(Zitat(dir, {"1", "23"}, Env(dir.path())), 5,
                        "Runtime error 5 (file access denied)");
}

TEST(Zitat, UnwritableLogFolder) {
  if (testsupport::IsWindowsBuild())
    GTEST_SKIP() << "Wine runs the child with full rights; the folder-as-log case covers it";
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", CrLf({"A"}));
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                      std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                      std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  RunOptions options = Env(dir.path());
  options.unprivileged = true;  // as root: the child runs as nobody, so the bits apply
  ExpectLogWriteFailure(Zitat(dir, {"1", "23"}, options), 5,
                        "Runtime error 5 (file access denied)");
  EXPECT_FALSE(testsupport::FileExists(dir / kLog));
}

// A symbolic link to /dev/full for the length of a test; declared after its TempDir, so
// that it is gone before the folder is removed.
class DevFullLink {
 public:
  explicit DevFullLink(std::string path) : path_(std::move(path)) {
#ifdef _WIN32
    // Wine cannot make a symbolic link through the Windows interface, but it starts Unix
    // programs: ln makes it, given the Unix form of the path.
    made_ = RunUnix("ln -s /dev/full") && WaitUntil([&] {
              std::FILE* f = std::fopen(path_.c_str(), "rb");
              if (f != nullptr) std::fclose(f);
              return f != nullptr;
            });
#else
    std::error_code ec;
    std::filesystem::create_symlink("/dev/full", path_, ec);
    made_ = !ec;
#endif
  }
  ~DevFullLink() {
#ifdef _WIN32
    // Wine's folder removal dies on such a link: take it away with rm first.
    if (RunUnix("rm -f"))
      WaitUntil([&] {
        const std::wstring wide = std::filesystem::path(path_).wstring();
        return GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES &&
               GetLastError() == ERROR_FILE_NOT_FOUND;
      });
#else
    std::error_code ec;
    std::filesystem::remove(path_, ec);
#endif
  }
  DevFullLink(const DevFullLink&) = delete;
  DevFullLink& operator=(const DevFullLink&) = delete;
  bool made() const {
    return made_;
  }

 private:
#ifdef _WIN32
  // Starts /bin/<command> <Unix path of the link>. Wine hands back no process to wait for.
  bool RunUnix(const std::string& command) const {
    using UnixName = char*(__cdecl*)(LPCWSTR);
    auto unix_name = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unix_name == nullptr) return false;
    const std::wstring wide = std::filesystem::path(path_).wstring();
    char* unix_path = unix_name(wide.c_str());
    if (unix_path == nullptr) return false;
    std::string line = "Z:\\bin\\" + command + " " + unix_path;
    HeapFree(GetProcessHeap(), 0, unix_path);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi))
      return false;
    if (pi.hProcess != nullptr) CloseHandle(pi.hProcess);
    if (pi.hThread != nullptr) CloseHandle(pi.hThread);
    return true;
  }
  template <typename Done>
  static bool WaitUntil(Done done) {
    for (int i = 0; i < 1000; ++i) {
      if (done()) return true;
      Sleep(10);
    }
    return false;
  }
#endif
  std::string path_;
  bool made_ = false;
};

TEST(Zitat, LogOnFullDisk) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", CrLf({"A"}));
  DevFullLink log(dir / kLog);
  ASSERT_TRUE(log.made());
  ExpectLogWriteFailure(Zitat(dir, {"1", "23"}, Env(dir.path())), 101,
                        "Runtime error 101 (disk write error)");
}

// A quote that cannot be printed is not logged: the output fails before the log is
// opened, and neither a missing nor an existing log is touched.
TEST(Zitat, StandardOutputOnFullDisk) {
  for (const bool existing_log : {false, true}) {
    SCOPED_TRACE(existing_log ? "existing log" : "no log");
    TempDir dir;
    WriteFileBytes(dir / "zitate.023", CrLf({"A"}));
    if (existing_log) WriteFileBytes(dir / kLog, "zitat 5 30\r\n");
    RunOptions options = Env(dir.path());
    options.stdout_path = "/dev/full";
    const RunResult r = Zitat(dir, {"1", "23"}, options);
    EXPECT_EQ(r.exit_code, 101);
    EXPECT_EQ(r.err, "Runtime error 101 (disk write error)\r\n");
    if (existing_log)
      EXPECT_EQ(ReadFileBytes(dir / kLog), "zitat 5 30\r\n");
    else
      EXPECT_FALSE(testsupport::FileExists(dir / kLog));
  }
}

// A Ctrl-Z within the last 128 bytes of the log would hide what follows it from every
// reader: the new line is written from the first such Ctrl-Z on. One further back is
// left as it is.
TEST(Zitat, LogEndingInCtrlZ) {
  struct Case {
    const char* what;
    std::string log;
    std::string after;
  };
  const std::string head = "zitat 5 30\r\n";
  const std::string line = "zitat 1 23\r\n";
  const std::string fill(200, 'a');
  const Case cases[] = {
      {"Ctrl-Z last", head + "\x1a", head + line},
      {"bytes after it", head + "\x1a\x1az\r\n", head + line},
      {"at the first byte of the last 128", fill.substr(0, 72) + "\x1a" + fill.substr(0, 127),
       fill.substr(0, 72) + line},
      {"one byte before them", fill.substr(0, 71) + "\x1a" + fill.substr(0, 128),
       fill.substr(0, 71) + "\x1a" + fill.substr(0, 128) + line},
      {"only a Ctrl-Z", "\x1a", line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteFileBytes(dir / "zitate.023", CrLf({"A"}));
    WriteFileBytes(dir / kLog, c.log);
    const RunResult r = Zitat(dir, {"1", "23"}, Env(dir.path()));
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(r.out, Shown({"A"}));
    EXPECT_EQ(ReadFileBytes(dir / kLog), c.after);
  }
}

#ifdef _WIN32
// Holds a file open without sharing read access, so that no other open for reading
// succeeds while an open for writing still does.
class NoReadShare {
 public:
  explicit NoReadShare(const std::string& path)
      : h_(CreateFileW(std::filesystem::path(path).wstring().c_str(), GENERIC_READ,
                       FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~NoReadShare() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  NoReadShare(const NoReadShare&) = delete;
  NoReadShare& operator=(const NoReadShare&) = delete;
  bool held() const { return h_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE h_;
};
#endif

// A log that can be written but not read is appended to, never emptied.
TEST(Zitat, LogThatCannotBeReadIsAppendedTo) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", CrLf({"A"}));
  WriteFileBytes(dir / kLog, "zitat 5 30\r\n");
  RunOptions options = Env(dir.path());
  RunResult r;
  {
#ifdef _WIN32
    NoReadShare hold(dir / kLog);
    ASSERT_TRUE(hold.held());
    ASSERT_TRUE(ReadFileBytes(dir / kLog).empty());  // the hold keeps readers out
#else
    std::filesystem::permissions(dir / kLog, std::filesystem::perms::owner_write |
                                                 std::filesystem::perms::group_write |
                                                 std::filesystem::perms::others_write);
    options.unprivileged = true;  // as root: the child runs as nobody, so the bits apply
#endif
    r = Zitat(dir, {"1", "23"}, options);
  }
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, Shown({"A"}));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(ReadFileBytes(dir / kLog), "zitat 5 30\r\nzitat 1 23\r\n");
}

// Many zitat runs at once on one data folder: every run's line arrives whole, whether the
// log exists at the start or the first runs create it together.
TEST(Zitat, ParallelRunsLoseNoLogLine) {
  const int threads = 8;
  const int runs = testsupport::IsWindowsBuild() ? 2 : 4;
  // The runs that create the log meet only at its start: that case gets several rounds.
  const int rounds = testsupport::IsWindowsBuild() ? 2 : 12;
  for (int round = 0; round <= rounds; ++round) {
    const bool existing_log = round == rounds;
    SCOPED_TRACE(existing_log ? "existing log" : "no log, round " + std::to_string(round));
    TempDir dir;
    WriteFileBytes(dir / "zitate.023", NumberedQuotes(23, threads));
    const std::string before = existing_log ? "zitat 5 30\r\n" : "";
    if (existing_log) WriteFileBytes(dir / kLog, before);
    std::vector<std::vector<RunResult>> results(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        for (int i = 0; i < runs; ++i)
          results[t].push_back(Zitat(dir, {std::to_string(t + 1), "23"}, Env(dir.path())));
      });
    }
    for (auto& w : workers) w.join();
    std::multiset<std::string> expected;
    for (int t = 0; t < threads; ++t) {
      for (const RunResult& r : results[t]) {
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, Shown({"Datei 023 Zitat " + std::to_string(t + 1)}));
      }
      for (int i = 0; i < runs; ++i) expected.insert("zitat " + std::to_string(t + 1) + " 23");
    }
    const std::string log = ReadFileBytes(dir / kLog);
    ASSERT_EQ(log.compare(0, before.size(), before), 0);
    std::multiset<std::string> lines;
    std::size_t at = before.size();
    while (at < log.size()) {
      const std::size_t end = log.find("\r\n", at);
      ASSERT_NE(end, std::string::npos) << "a line without its line end";
      lines.insert(log.substr(at, end - at));
      at = end + 2;
    }
    EXPECT_EQ(lines, expected);
  }
}

// ---------------------------------------------------------------------------------------
// Random choices.

// Runs zitat `runs` times in `dir` (the data folder) and checks that every run printed
// the quote its log line names. Returns the log lines.
std::vector<LogLine> RunRepeatedly(const TempDir& dir, const std::vector<std::string>& args,
                                   int runs, const std::string& program = "") {
  std::vector<LogLine> seen;
  for (int i = 0; i < runs; ++i) {
    RunOptions options = Env(dir.path());
    options.cwd = dir.path();
    const RunResult r = program.empty() ? Zitat(dir, args, options)
                                        : testsupport::RunProgram(program, args, options);
    EXPECT_EQ(r.exit_code, 0);
    const std::optional<LogLine> entry = LastLogLine(ReadFileBytes(dir / kLog));
    if (!entry) {
      ADD_FAILURE() << "no log line after run " << i << ", output: " << r.out;
      break;
    }
    EXPECT_EQ(r.out,
              Shown({"Datei " + Three(entry->file) + " Zitat " + std::to_string(entry->quote)}));
    seen.push_back(*entry);
  }
  return seen;
}

TEST(Zitat, RandomFileWithinRange) {
  TempDir dir;
  for (int file = 22; file <= 36; ++file)
    WriteFileBytes(dir / ("zitate." + Three(file)), NumberedQuotes(file, 3));
  const std::vector<LogLine> seen = RunRepeatedly(dir, {}, 40);
  ASSERT_EQ(seen.size(), 40u);
  std::set<int> files;
  std::set<int> quotes;
  for (const LogLine& entry : seen) {
    EXPECT_GE(entry.file, 23);
    EXPECT_LE(entry.file, 35);
    EXPECT_GE(entry.quote, 1);
    EXPECT_LE(entry.quote, 3);
    files.insert(entry.file);
    quotes.insert(entry.quote);
  }
  EXPECT_GT(files.size(), 1u);
  EXPECT_GT(quotes.size(), 1u);
}

TEST(Zitat, FileNumberNotANumberGivesRandomFile) {
  TempDir dir;
  for (int file = 22; file <= 36; ++file)
    WriteFileBytes(dir / ("zitate." + Three(file)), NumberedQuotes(file, 1));
  for (const LogLine& entry : RunRepeatedly(dir, {"1", "x"}, 5)) {
    EXPECT_GE(entry.file, 23);
    EXPECT_LE(entry.file, 35);
    EXPECT_EQ(entry.quote, 1);
  }
}

// A stale count line of 3 in a file of 5 quotes: only quotes 1 to 3 are chosen, also
// when quote 5 is asked for.
TEST(Zitat, StaleCountLineLimitsRandomChoice) {
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", NumberedQuotes(23, 5, "~3~"));
  const std::vector<LogLine> seen = RunRepeatedly(dir, {"5", "23"}, 20);
  std::set<int> quotes;
  for (const LogLine& entry : seen) {
    EXPECT_EQ(entry.file, 23);
    EXPECT_GE(entry.quote, 1);
    EXPECT_LE(entry.quote, 3);
    quotes.insert(entry.quote);
  }
  EXPECT_GT(quotes.size(), 1u);
}

// ---------------------------------------------------------------------------------------
// The range marker: a copy of the program whose six digits were rewritten picks from
// the new range without being rebuilt.

struct MarkerCase {
  const char* name;
  std::string von;
  std::string bis;
  int expected_file;  // the only file the copy may pick
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
  *os << c.name;
}

class ZitatRangeMarker : public ::testing::TestWithParam<MarkerCase> {};

// Offset of block byte 1 of the range marker in `program`; fails unless the head occurs
// exactly once.
std::size_t FindMarker(const std::string& program) {
  static const unsigned char kHead[] = {PERNOVAL_RANGE_MARKER_HEAD};
  const std::string head(reinterpret_cast<const char*>(kHead), sizeof kHead);
  EXPECT_EQ(head.size(), static_cast<std::size_t>(shared::kRangeMarkerPatternSize));
  const std::size_t first = program.find(head);
  EXPECT_NE(first, std::string::npos);
  if (first == std::string::npos) return first;
  EXPECT_EQ(program.find(head, first + 1), std::string::npos) << "the head occurs twice";
  return first;
}

TEST_P(ZitatRangeMarker, CopyPicksFromRewrittenRange) {
  const MarkerCase& c = GetParam();
  TempDir dir;
  std::string program = ReadFileBytes(testsupport::ToolPath("zitat"));
  const std::size_t at = FindMarker(program);
  ASSERT_NE(at, std::string::npos);
  ASSERT_GT(at, 0u);
  // The length byte before the block and the range text as built.
  EXPECT_EQ(static_cast<unsigned char>(program[at - 1]), 60);
  ASSERT_EQ(program.substr(at + 38, 22), " - VON=<023> BIS=<035>");
  program.replace(at + 46, 3, c.von);
  program.replace(at + 56, 3, c.bis);
  const std::string copy = dir / ("zitat" + testsupport::ExeSuffix());
  testsupport::CopyFile(testsupport::ToolPath("zitat"), copy);  // keeps the mode bits
  WriteFileBytes(copy, program);

  for (int file = 0; file <= 36; ++file)
    WriteFileBytes(dir / ("zitate." + Three(file)), NumberedQuotes(file, 1));
  for (const LogLine& entry : RunRepeatedly(dir, {}, 6, copy)) {
    EXPECT_EQ(entry.file, c.expected_file);
    EXPECT_EQ(entry.quote, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ZitatRangeMarker,
                         ::testing::Values(MarkerCase{"SameVonAndBis", "007", "007", 7},
                                           MarkerCase{"BisBelowVon", "009", "004", 9},
                                           MarkerCase{"DigitsThatDoNotParse", "x12", "0y0", 0}),
                         [](const ::testing::TestParamInfo<MarkerCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------
// A large file: thousands of quotes of varied lines and line ends over many read buffers.

// Quote k of the large file: its lines as stored and as printed (cut to 255 bytes).
struct LargeQuote {
  std::string stored;
  std::vector<std::string> printed;
};

LargeQuote LargeFileQuote(int k) {
  const char* const ends[] = {"\r\n", "\n", "\r"};
  LargeQuote q;
  const std::string first = "Datei 023 Zitat " + std::to_string(k);
  q.stored = first + ends[k % 3];
  q.printed.push_back(first);
  if (k % 4 == 1) {
    const std::string more(static_cast<std::size_t>(k % 400), static_cast<char>('a' + k % 26));
    q.stored += more + ends[(k / 3) % 3];
    q.printed.push_back(more.substr(0, 255));
  }
  q.stored += k % 5 == 0 ? "### x\r\n" : "###\r\n";
  return q;
}

TEST(Zitat, LargeFileWithoutUsableCountLine) {
  constexpr int kQuotes = 5000;
  std::string body;
  for (int k = 1; k <= kQuotes; ++k) body += LargeFileQuote(k).stored;
  struct Case {
    const char* name;
    std::string count_line;
    std::vector<int> wanted;
  };
  const Case cases[] = {
      {"no count line", "", {1, 2, 1023, 1024, 1025, 2049, 4097, 4999, 5000}},
      {"count line that is no number", "~x~\r\n", {1, 3, 2500, 5000}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFileBytes(dir / "zitate.023", c.count_line + body);
    for (int wanted : c.wanted) {
      SCOPED_TRACE(std::string(c.name) + ", quote " + std::to_string(wanted));
      const RunResult r = Zitat(dir, {std::to_string(wanted), "23"}, Env(dir.path()));
      EXPECT_EQ(r.out, Shown(LargeFileQuote(wanted).printed));
    }
    // Beyond the last quote and without a number: a quote at random, the one the log names.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"5001", "23"}, std::vector<std::string>{"0", "23"}}) {
      for (int round = 0; round < 4; ++round) {
        const RunResult r = Zitat(dir, args, Env(dir.path()));
        const std::optional<LogLine> entry = LastLogLine(ReadFileBytes(dir / kLog));
        ASSERT_TRUE(entry.has_value());
        ASSERT_GE(entry->quote, 1);
        ASSERT_LE(entry->quote, kQuotes);
        EXPECT_EQ(r.out, Shown(LargeFileQuote(entry->quote).printed)) << c.name;
      }
    }
  }
  // The zero count line: all quotes passed over, the number of them reported.
  TempDir dir;
  WriteFileBytes(dir / "zitate.023", "~0~\r\n" + body);
  EXPECT_EQ(Zitat(dir, {"7", "23"}, Env(dir.path())).out, Sorry(kQuotes));
  // Byte 26 in the middle hides the quotes after it from the count and from the pass.
  const std::size_t hidden = body.find("Datei 023 Zitat 3001");
  ASSERT_NE(hidden, std::string::npos);
  WriteFileBytes(dir / "zitate.023", body.substr(0, hidden) + "\x1A" + body.substr(hidden));
  EXPECT_EQ(Zitat(dir, {"3000", "23"}, Env(dir.path())).out, Shown(LargeFileQuote(3000).printed));
  const RunResult beyond = Zitat(dir, {"4000", "23"}, Env(dir.path()));
  const std::optional<LogLine> entry = LastLogLine(ReadFileBytes(dir / kLog));
  ASSERT_TRUE(entry.has_value());
  EXPECT_LE(entry->quote, 3000);
  EXPECT_EQ(beyond.out, Shown(LargeFileQuote(entry->quote).printed));
}

}  // namespace
