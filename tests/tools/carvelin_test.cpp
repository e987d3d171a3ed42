// Process-level tests of carvelin: reading and rewriting the range marker of a program
// file, the usage text, the failure reports and the backup of the previous program file.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/tool_test.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using testsupport::ReadFileBytes;
using testsupport::RunResult;
using testsupport::TempDir;
using testsupport::WriteFileBytes;
using tooltest::CrLf;

// Runs carvelin as a child process on program files with known bytes and compares its output, its
// exit code and the files it leaves. Filler gives bytes without a marker, WithMarker puts one at a
// chosen offset, and Report, Patched and Failed build the expected output. A patch works through
// three names: the changed bytes go to name.tmp, the old program file becomes name.bak, and the
// copy then takes the program's name. The checks therefore ask which of these files exist and what
// they hold. The block size 32768 sets the marker offsets, because a marker counts only when it
// lies whole inside one block.
constexpr std::size_t kBlock = 32768;
// The length 16 is passed because the first byte is NUL; without it the string would end there.
// With the 22 bytes of text this makes 38 bytes, and the offsets 46 and 56 used below count from
// their start.
const std::string kHead =
    std::string("\x00\x11\x22\x33\x44\x55\x66\x77\x88\x99\xAA\xBB\xCC\xDD\xEE\xFF", 16) +
    "Kestrum Zitate-Service";

std::string Exe() {
  return testsupport::ExeSuffix();
}

// The 60-byte marker with its length byte in front.
std::string Marker(const std::string& von, const std::string& bis) {
  // Behind the 38 bytes of kHead stand 8 bytes up to the VON value, 3 for the value, 7 up to the
  // BIS value, 3 for the value and the closing bracket: 38 + 8 + 3 + 7 + 3 + 1 = 60, or 0x3C. Both
  // values must be three bytes long, or the length byte and the offsets no longer fit.
  return "\x3C" + kHead + " - VON=<" + von + "> BIS=<" + bis + ">";
}

// A program-file body of `size` bytes that holds no marker (zeros and a repeating text,
// as a program file holds).
std::string Filler(std::size_t size) {
  std::string bytes(size, '\0');
  // Byte 0 stays zero, byte 1 becomes 'B', byte 7 is zero again. The letters run from 'A' to 'i'
  // (65 to 105), so the 0x11 in kHead never occurs here and the filler cannot match it by chance.
  for (std::size_t i = 0; i < size; ++i)
    if (i % 7 != 0) bytes[i] = static_cast<char>('A' + i % 41);
  return bytes;
}

// `body` with the marker's 60 bytes (without the length byte) from file offset `at`.
std::string WithMarker(std::string body, std::size_t at, const std::string& von,
                       const std::string& bis) {
  // Without the length byte, `at` is the offset of kHead itself, the same one that find(kHead)
  // returns. The file keeps its size only while at + 60 lies within the body; beyond that, replace
  // would lengthen it.
  const std::string block = Marker(von, bis).substr(1);
  body.replace(at, block.size(), block);
  return body;
}

const std::string kUsage = CrLf({"", "Aufruf: carvelin  name  von bis", "",
                                 std::string(18, ' ') + "0 <= \"von\" <= \"bis\" <= 999",
                                 std::string(18, ' ') + "\"name\" z.B. zitat oder moxilend"});

std::string Report(const std::string& name, const std::string& von, const std::string& bis) {
  return CrLf(
      {"", name + Exe() + " kennt folgende Files: zitate." + von + " ... zitate." + bis + " !"});
}

// A patch prints the end line first and then the new range in the same form as a plain read, so
// Report serves for both.
std::string Patched(const std::string& name, const std::string& von, const std::string& bis) {
  return CrLf({"", "Normal beendet!"}) + Report(name, von, bis);
}

// kUsage starts with an empty line of its own, which separates it from the failure line.
std::string Failed(const std::string& name) {
  return CrLf({"", "Fehler in " + name + Exe() + "!"}) + kUsage;
}

RunResult Carvelin(const TempDir& dir, const std::vector<std::string>& args) {
  return tooltest::Run("carvelin", dir, args);
}

// The VON and BIS digits of the first marker in a file, or "" when it holds none.
std::string DigitsOf(const std::string& file) {
  // Searches the whole file without regard to blocks, unlike carvelin. VON starts at 38 + 8 = 46
  // and BIS at 46 + 3 + 7 = 56, so a marker 001 to 041 gives "001/041".
  const std::size_t at = file.find(kHead);
  if (at == std::string::npos) return "";
  return file.substr(at + 46, 3) + "/" + file.substr(at + 56, 3);
}

// GoogleTest builds a new fixture object for each test, so no file of one test is seen by the
// next. Program carries the platform's suffix, while Copy and Backup put their ending directly
// behind the bare name.
class CarvelinTest : public ::testing::Test {
 protected:
  std::string Program(const std::string& name = "zitat") const { return dir_ / (name + Exe()); }
  std::string Copy(const std::string& name = "zitat") const { return dir_ / (name + ".tmp"); }
  std::string Backup(const std::string& name = "zitat") const { return dir_ / (name + ".bak"); }

  // A copy of the built zitat in the test folder; the built one is never patched.
  std::string CopyZitat() {
    testsupport::CopyFile(testsupport::ToolPath("zitat"), Program());
    return ReadFileBytes(Program());
  }

  TempDir dir_;
};

TEST_F(CarvelinTest, UsageTextWritesAndReadsNothing) {
  const std::string original = CopyZitat();
  // Only one parameter (read) or three (patch) can be valid, so "zitat 5" fails. The other cases
  // break the order, the limit 999, the sign or the number syntax; a space behind the number is
  // refused, though AcceptedRanges shows that one in front is allowed.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {""},
      {"", "1", "2"},
      {"zitat", "5"},
      {"zitat", "10", "5"},
      {"zitat", "1", "1000"},
      {"zitat", "1000", "1000"},
      {"zitat", "-1", "5"},
      {"zitat", "5", "-1"},
      {"zitat", "x", "5"},
      {"zitat", "5", "x"},
      {"zitat", "5", ""},
      {"zitat", "5 ", "7"},
  };
  for (const auto& args : cases) {
    const std::string what = ::testing::PrintToString(args);
    const RunResult r = Carvelin(dir_, args);
    // Wrong parameters give one more empty line in front of the usage text than Failed has between
    // its message and the usage.
    EXPECT_EQ(r.out, CrLf({""}) + kUsage) << what;
    EXPECT_EQ(r.exit_code, 255) << what;
    EXPECT_EQ(r.err, "") << what;
    EXPECT_EQ(ReadFileBytes(Program()), original) << what;
    EXPECT_FALSE(testsupport::FileExists(Copy())) << what;
    EXPECT_FALSE(testsupport::FileExists(Backup())) << what;
  }
}

TEST_F(CarvelinTest, ReadsTheRangeOfZitat) {
  const std::string original = CopyZitat();
  const RunResult r = Carvelin(dir_, {"zitat"});
  EXPECT_EQ(r.out, Report("zitat", "023", "035"));
  // The digits are those built into zitat. Exit code 255 follows a successful read as well, so the
  // code alone does not tell success from a usage error; the output has to be compared.
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(ReadFileBytes(Program()), original);
  EXPECT_FALSE(testsupport::FileExists(Copy()));
  EXPECT_FALSE(testsupport::FileExists(Backup()));
}

TEST_F(CarvelinTest, PatchedZitatPicksFromItsNewRange) {
  const std::string original = CopyZitat();
  ASSERT_EQ(DigitsOf(original), "023/035");
  // Checks the precondition of the patch below. An offset of 32708 within the block still passes,
  // since 32708 + 60 = 32768; at 32709 the last marker byte would fall into the next block and
  // carvelin would not find a usable marker.
  ASSERT_EQ((original.find(kHead) % kBlock) + 60 <= kBlock, true)
      << "the marker of this zitat build straddles two blocks";

  const RunResult r = Carvelin(dir_, {"zitat", "7", "7"});
  EXPECT_EQ(r.out, Patched("zitat", "007", "007"));
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(ReadFileBytes(Backup()), original);
  EXPECT_FALSE(testsupport::FileExists(Copy()));

  // Only the six digits changed.
  const std::string patched = ReadFileBytes(Program());
  // The expected file is made from the original by replacing three bytes with three bytes twice,
  // so an extra changed, lost or added byte anywhere fails the comparison.
  std::string expected = original;
  const std::size_t at = original.find(kHead);
  expected.replace(at + 46, 3, "007");
  expected.replace(at + 56, 3, "007");
  EXPECT_EQ(patched, expected);

#ifndef _WIN32
  // The patched bytes reach the program's name through a newly written copy, so the mode has to be
  // carried over; without the execute bits the runs below could not start.
  struct stat st;
  ASSERT_EQ(::stat(Program().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u) << "the patched program keeps its permissions";
#endif

  EXPECT_EQ(Carvelin(dir_, {"zitat"}).out, Report("zitat", "007", "007"));

  // The patched copy reads its range at start: with VON = BIS = 7 it shows file 7.
  TempDir quotes;
  WriteFileBytes(quotes / "zitate.007", CrLf({"Sieben", "###"}));
  // Files 023 and 035 are the ends of the old range. They hold other texts, so a program still
  // using the old digits could not pass by showing one of them.
  WriteFileBytes(quotes / "zitate.023", CrLf({"Dreiundzwanzig", "###"}));
  WriteFileBytes(quotes / "zitate.035", CrLf({"F\xFCnfunddrei\xDFig", "###"}));
  testsupport::RunOptions options;
  options.cwd = dir_.path();
  options.env = {{"pernoval", quotes.path()}};
  // Several runs are made because one run could hit file 7 by luck; with both limits at 7 each run
  // must show the same text and add the same line to the log.
  for (int run = 0; run < 3; ++run) {
    const RunResult z = testsupport::RunProgram(Program(), {}, options);
    EXPECT_EQ(z.out, CrLf({"", "Sieben", ""}));
    EXPECT_EQ(z.exit_code, 0);
  }
  EXPECT_EQ(ReadFileBytes(quotes / "verudida.log"), CrLf({"zitat 1 7", "zitat 1 7", "zitat 1 7"}));
}

TEST_F(CarvelinTest, AcceptedRanges) {
  struct Case {
    std::string von, bis, von_text, bis_text;
  };
  // The last two cases show that the input form is free while the written form is not: " +5" with
  // a space and a sign becomes "005", and "35" is filled up to "035".
  const Case cases[] = {
      {"0", "999", "000", "999"},
      {"7", "7", "007", "007"},
      {"023", "35", "023", "035"},
      {" +5", "12", "005", "012"},
  };
  WriteFileBytes(Program(), WithMarker(Filler(5000), 1234, "001", "041"));
  for (const Case& c : cases) {
    // Read anew in each turn, because the file is not reset between cases. In the second turn it
    // holds 000 and 999 from the first, and that is what the backup must contain afterwards.
    const std::string before = ReadFileBytes(Program());
    const RunResult r = Carvelin(dir_, {"zitat", c.von, c.bis});
    EXPECT_EQ(r.out, Patched("zitat", c.von_text, c.bis_text)) << c.von << " " << c.bis;
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_EQ(ReadFileBytes(Program()), WithMarker(Filler(5000), 1234, c.von_text, c.bis_text));
    EXPECT_EQ(ReadFileBytes(Backup()), before);
  }
}

TEST_F(CarvelinTest, MissingProgramFile) {
  // An older backup is present to show that a missing program file is noticed before the backup is
  // touched, for reading and for patching.
  WriteFileBytes(dir_ / "zitat.bak", "not the program file");
  for (const auto& args : std::vector<std::vector<std::string>>{{"zitat"}, {"zitat", "1", "2"}}) {
    const RunResult r = Carvelin(dir_, args);
    EXPECT_EQ(r.out, CrLf({"", "zitat" + Exe() + " nicht gefunden!"}) + kUsage);
    EXPECT_EQ(r.exit_code, 255);
    EXPECT_FALSE(testsupport::FileExists(Copy()));
    EXPECT_EQ(ReadFileBytes(Backup()), "not the program file");
  }
}

// Files in which no whole marker lies inside one 32768-byte block.
TEST_F(CarvelinTest, NoUsableMarker) {
  struct Case {
    const char* what;
    std::string body;
  };
  // Filler(70000) spans two full blocks and 4464 bytes. At kBlock - 20 the search bytes are split
  // 20 to 18. At kBlock - 50 they fit, as does VON at offset 46, but BIS at offset 56 lies in the
  // next block. The cut at 540 leaves the 38 search bytes and one more, since the marker starts at
  // 501 behind its length byte.
  const Case cases[] = {
      {"no marker", Filler(70000)},
      {"no marker, one block and a part", Filler(32908)},
      {"an empty file", ""},
      {"the 38 search bytes straddle two blocks",
       WithMarker(Filler(70000), kBlock - 20, "001", "041")},
      {"the digits lie in the next block", WithMarker(Filler(70000), kBlock - 50, "001", "041")},
      {"the file ends inside the marker", (Filler(500) + Marker("001", "041")).substr(0, 540)},
      {"the file ends after the search bytes", Filler(500) + "\x3C" + kHead},
  };
  for (const Case& c : cases) {
    // The failed patch of the previous case leaves prog.tmp behind; it must go before the check
    // that reading creates no copy.
    std::filesystem::remove(Copy("prog"));
    WriteFileBytes(Program("prog"), c.body);
    const RunResult read = Carvelin(dir_, {"prog"});
    // With no marker read, the output shows the words VON and BIS where the digits would stand.
    // Reading does not treat this as an error, but the patch below does.
    EXPECT_EQ(read.out, Report("prog", "VON", "BIS")) << c.what;
    EXPECT_EQ(read.exit_code, 255) << c.what;
    EXPECT_FALSE(testsupport::FileExists(Copy("prog"))) << c.what;

    const RunResult patch = Carvelin(dir_, {"prog", "3", "4"});
    EXPECT_EQ(patch.out, Failed("prog")) << c.what;
    EXPECT_EQ(patch.exit_code, 255) << c.what;
    EXPECT_EQ(ReadFileBytes(Program("prog")), c.body) << c.what;
    EXPECT_FALSE(testsupport::FileExists(Backup("prog"))) << c.what;
    // The copy made during the pass stays behind, with every block written; the program
    // file is untouched.
    EXPECT_TRUE(testsupport::FileExists(Copy("prog"))) << c.what;
    EXPECT_EQ(ReadFileBytes(Copy("prog")), c.body) << c.what;
  }
}

TEST_F(CarvelinTest, MarkersAtBlockEdgesAndInSeveralBlocks) {
  // One marker that ends on the last byte of block 1, one wholly in block 3.
  const std::string body = WithMarker(
      WithMarker(Filler(3 * kBlock + 77), kBlock - 60, "001", "041"), 2 * kBlock + 3, "002", "003");
  WriteFileBytes(Program("prog"), body);
  EXPECT_EQ(Carvelin(dir_, {"prog"}).out, Report("prog", "002", "003"));  // the last one read

  const RunResult r = Carvelin(dir_, {"prog", "10", "20"});
  EXPECT_EQ(r.out, Patched("prog", "010", "020"));
  EXPECT_EQ(ReadFileBytes(Program("prog")),
            WithMarker(WithMarker(Filler(3 * kBlock + 77), kBlock - 60, "010", "020"),
                       2 * kBlock + 3, "010", "020"));
  EXPECT_EQ(ReadFileBytes(Backup("prog")), body);
}

TEST_F(CarvelinTest, OnlyTheFirstMarkerOfABlockCounts) {
  const std::string body =
      WithMarker(WithMarker(Filler(4000), 100, "001", "002"), 2000, "005", "006");
  WriteFileBytes(Program("prog"), body);
  // Both markers lie in block 1, so the search stops at offset 100 and the marker at 2000 is
  // neither reported nor patched. This differs from markers in separate blocks, where each one is
  // handled.
  EXPECT_EQ(Carvelin(dir_, {"prog"}).out, Report("prog", "001", "002"));
  EXPECT_EQ(Carvelin(dir_, {"prog", "8", "9"}).out, Patched("prog", "008", "009"));
  EXPECT_EQ(ReadFileBytes(Program("prog")),
            WithMarker(WithMarker(Filler(4000), 100, "008", "009"), 2000, "005", "006"));
}

TEST_F(CarvelinTest, SecondPatchReplacesTheFirstBackup) {
  const std::string original = CopyZitat();
  ASSERT_EQ(Carvelin(dir_, {"zitat", "1", "2"}).out, Patched("zitat", "001", "002"));
  const std::string first = ReadFileBytes(Program());
  ASSERT_EQ(ReadFileBytes(Backup()), original);

  const RunResult r = Carvelin(dir_, {"zitat", "3", "4"});
  EXPECT_EQ(r.out, Patched("zitat", "003", "004"));
  EXPECT_EQ(r.exit_code, 255);
  // There is one backup name, so after two patches it holds the result of the first and the
  // original bytes are gone from the folder.
  EXPECT_EQ(ReadFileBytes(Backup()), first);
  EXPECT_EQ(DigitsOf(ReadFileBytes(Backup())), "001/002");
  EXPECT_EQ(DigitsOf(ReadFileBytes(Program())), "003/004");
  EXPECT_FALSE(testsupport::FileExists(Copy()));
}

TEST_F(CarvelinTest, DamagedMarkerIsReportedAsItsBytes) {
  // Both replacement values are three bytes long, so the marker keeps its layout. It is recognised
  // by its search bytes and not by valid digits, which is why a patch can overwrite the damage.
  WriteFileBytes(Program("prog"), WithMarker(Filler(3000), 700, "1a?", "x y"));
  EXPECT_EQ(Carvelin(dir_, {"prog"}).out, Report("prog", "1a?", "x y"));
  EXPECT_EQ(Carvelin(dir_, {"prog", "4", "44"}).out, Patched("prog", "004", "044"));
  EXPECT_EQ(ReadFileBytes(Program("prog")), WithMarker(Filler(3000), 700, "004", "044"));
}

TEST_F(CarvelinTest, CopyThatCannotBeCreated) {
  const std::string body = WithMarker(Filler(3000), 700, "001", "041");
  WriteFileBytes(Program("prog"), body);
  // A folder under the copy's name prevents a file from being created there, also for root. This
  // failure is reported with the usage text, unlike the failing rename in the next test.
  std::filesystem::create_directory(Copy("prog"));
  const RunResult r = Carvelin(dir_, {"prog", "1", "2"});
  EXPECT_EQ(r.out, Failed("prog"));
  EXPECT_EQ(r.exit_code, 255);
  EXPECT_EQ(ReadFileBytes(Program("prog")), body);
  EXPECT_FALSE(testsupport::FileExists(Backup("prog")));
}

TEST_F(CarvelinTest, BackupThatCannotBeReplacedIsARunTimeError) {
  // A folder named like the backup: the program file cannot take that name.
  const std::string body = WithMarker(Filler(3000), 700, "001", "041");
  WriteFileBytes(Program("prog"), body);
  std::filesystem::create_directory(Backup("prog"));
  const RunResult r = Carvelin(dir_, {"prog", "1", "2"});
  // Nothing has been printed yet, so the end line comes only after the renames. The finished copy
  // with the new digits stays in prog.tmp, and the program file keeps its old ones.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Runtime error 5 (file access denied)\r\n");
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(ReadFileBytes(Program("prog")), body);
  EXPECT_EQ(ReadFileBytes(Copy("prog")), WithMarker(Filler(3000), 700, "001", "002"));
}

// A backup that exists but cannot be opened for reading is not erased: the program file
// cannot take its name, and the run ends with the run-time error. (Windows cannot be
// made to refuse the open of a file that it would still let the program erase.)
TEST_F(CarvelinTest, UnreadableBackupIsNotErased) {
  if (testsupport::IsWindowsBuild()) GTEST_SKIP() << "no unreadable but erasable file under Wine";
  const std::string body = WithMarker(Filler(3000), 700, "001", "041");
  WriteFileBytes(Program("prog"), body);
  WriteFileBytes(Backup("prog"), "older program file");
  // Write permission alone makes the open for reading fail. The folder is opened to everyone in
  // the next step, so that the unprivileged child can create its copy there and gets as far as the
  // backup.
  std::filesystem::permissions(Backup("prog"), std::filesystem::perms::owner_write);
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
  testsupport::RunOptions options;
  options.unprivileged = true;  // as root: the child runs as nobody, so the bits apply
  const RunResult r = tooltest::Run("carvelin", dir_, {"prog", "1", "2"}, options);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Runtime error 5 (file access denied)\r\n");
  EXPECT_EQ(r.exit_code, 5);
  EXPECT_EQ(ReadFileBytes(Program("prog")), body);
  EXPECT_EQ(ReadFileBytes(Copy("prog")), WithMarker(Filler(3000), 700, "001", "002"));
  // Read permission is added back only so that the test itself can compare the content when it
  // does not run as root.
  std::filesystem::permissions(Backup("prog"), std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadFileBytes(Backup("prog")), "older program file");
}

TEST_F(CarvelinTest, FullDiskIsARunTimeError) {
  const std::string body = WithMarker(Filler(3000), 700, "001", "041");
  WriteFileBytes(Program("prog"), body);
  std::error_code ec;
  // Opening /dev/full succeeds and each write to it fails with "no space left", so the link under
  // the copy's name fails the writing step and not the creation. The error comes before any
  // rename, hence no backup.
  std::filesystem::create_symlink(testsupport::IsWindowsBuild() ? "Z:\\dev\\full" : "/dev/full",
                                  Copy("prog"), ec);
  if (ec) GTEST_SKIP() << "no symbolic link to /dev/full on this build: " << ec.message();
  const RunResult r = Carvelin(dir_, {"prog", "1", "2"});
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "Runtime error 101 (disk write error)\r\n");
  EXPECT_EQ(r.exit_code, 101);
  EXPECT_EQ(ReadFileBytes(Program("prog")), body);
  EXPECT_FALSE(testsupport::FileExists(Backup("prog")));
}

}  // namespace
