/*
 * Runs the patching cycle on real files in a temporary folder: open program and copy, read a
 * block, search and change it in the buffer, write it to the copy, close both, then swap the copy
 * in and keep the old program as the backup. The patcher holds its state (buffer, counts, flags,
 * open files) at namespace level, so the fixture sets it up before a test and resets it
 * afterwards. Positions in the buffer are 1-based, while offsets into files and strings are
 * 0-based, and the expected values convert between the two. Ordinary open failures come back as
 * result codes; failed writes and swaps are thrown as IoError.
 */
#include "tools/common/file_patcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "platform/ioerror.h"
#include "tests/support/process.h"

namespace {

namespace patcher = tools::patcher;
using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

// The expected read counts further down spell this size out as 32768, so they must change together
// with it.
constexpr std::size_t kBlock = patcher::kBlockSize;
const std::string kPattern = "<<MARK>>";

// A file body of `size` bytes of a repeating filler that never holds the pattern.
std::string Filler(std::size_t size) {
  std::string bytes(size, '\0');
  // The letters run from a to w. As 23 does not divide the block size (32768 leaves 16), the
  // second block starts with q, so swapped or repeated blocks would show in a comparison.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

class FilePatcher : public ::testing::Test {
 protected:
  void SetUp() override { patcher::FilePatcherInit(); }
  // Runs after a failed ASSERT too, and before dir_ is destroyed, so no open file or read-only
  // mode is carried into the next test. The close result is ignored because most tests have closed
  // the files already.
  void TearDown() override {
    patcher::ReadOnly = false;
    patcher::ClosePatchFiles(patcher::kBothFiles);
  }

  std::string Base() const { return dir_ / "prog"; }
  std::string Program() const { return Base() + std::string(patcher::kProgramExtension); }
  std::string Copy() const { return Base() + ".tmp"; }
  std::string Backup() const { return Base() + ".bak"; }

  // Opens the program file (and the copy unless read-only), as the calling order asks.
  void Open() {
    // A failing ASSERT here leaves only this helper; the calling test still goes on with its next
    // statement.
    ASSERT_EQ(patcher::OpenPatchFiles(Base(), patcher::kProgramFile), 0);
    if (!patcher::ReadOnly) {
      ASSERT_EQ(patcher::OpenPatchFiles(Base(), patcher::kCopyFile), 0);
    }
  }

  // Each test gets a new fixture object and so its own folder, but loops inside one test reuse the
  // same file names.
  TempDir dir_;
};

TEST_F(FilePatcher, NamesAndStartValues) {
  EXPECT_FALSE(patcher::PatternFound);
  EXPECT_FALSE(patcher::ReadOnly);
  WriteFileBytes(Program(), "x");
  Open();
  EXPECT_EQ(patcher::BaseName, Base());
  EXPECT_EQ(patcher::ProgramFileName(), Program());
  EXPECT_EQ(patcher::CopyFileName(), Copy());
  EXPECT_EQ(patcher::BackupFileName(), Backup());
}

TEST_F(FilePatcher, EmptyProgramFile) {
  WriteFileBytes(Program(), "");
  Open();
  // The end of input is known only after a read that returns 0, even for an empty file. No block
  // is written here, yet the empty copy still takes the program's place.
  EXPECT_EQ(patcher::ReadBlock(), 0);
  EXPECT_TRUE(patcher::AtEndOfInput());
  EXPECT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  patcher::ReplaceOriginal();
  EXPECT_TRUE(testsupport::FileExists(Program()));
  EXPECT_EQ(ReadFileBytes(Program()), "");
  EXPECT_TRUE(testsupport::FileExists(Backup()));
  EXPECT_FALSE(testsupport::FileExists(Copy()));
}

TEST_F(FilePatcher, BlockCounts) {
  struct Case {
    std::size_t size;
    std::vector<std::uint16_t> reads;
  };
  // Each list ends in 0 because a short block is not yet the end: 65636 bytes give 32768, 32768
  // and 100, and only the fourth read reports it.
  const Case cases[] = {
      {1, {1, 0}},
      {kBlock, {32768, 0}},
      {kBlock + 1, {32768, 1, 0}},
      {2 * kBlock + 100, {32768, 32768, 100, 0}},
  };
  for (const Case& c : cases) {
    // Set before Open, so that only the program file is opened and no copy is created.
    patcher::ReadOnly = true;
    WriteFileBytes(Program(), Filler(c.size));
    Open();
    for (std::uint16_t expected : c.reads) {
      EXPECT_EQ(patcher::ReadBlock(), expected) << c.size;
      EXPECT_EQ(patcher::ReadCount, expected);
      EXPECT_EQ(patcher::AtEndOfInput(), expected == 0);
    }
    EXPECT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  }
}

TEST_F(FilePatcher, CopyIsByteForByteWithChanges) {
  std::string body = Filler(2 * kBlock + 500);
  body.replace(kBlock + 10, kPattern.size(), kPattern);
  WriteFileBytes(Program(), body);
  Open();
  int blocks = 0;
  // The comma drops the count ReadBlock returns and lets AtEndOfInput decide, so the body never
  // sees an empty block.
  while (patcher::ReadBlock(), !patcher::AtEndOfInput()) {
    ++blocks;
    const std::uint16_t p = patcher::FindPattern(patcher::ReadCount, kPattern);
    if (patcher::PatternFound) {
      EXPECT_EQ(blocks, 2);
      // The result is the 1-based position just after the pattern: it starts at offset 10 of the
      // block and is 8 bytes long, which gives 19.
      EXPECT_EQ(p, 10 + kPattern.size() + 1);
      // Both ends are inclusive, so 19 to 21 is three bytes. Position 19 of the second block is
      // offset kBlock + 18 in the file.
      EXPECT_EQ(patcher::GetBufferText(p, p + 2), body.substr(kBlock + p - 1, 3));
      // Must come before WriteBlock, which sends the changed buffer to the copy.
      patcher::PutBufferText("XYZ", p, p + 2);
    }
    EXPECT_EQ(patcher::WriteBlock(), patcher::ReadCount);
    EXPECT_EQ(patcher::WriteCount, patcher::ReadCount);
  }
  EXPECT_EQ(blocks, 3);
  EXPECT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  patcher::ReplaceOriginal();
  std::string expected = body;
  expected.replace(kBlock + 10 + kPattern.size(), 3, "XYZ");
  EXPECT_EQ(ReadFileBytes(Program()), expected);
  EXPECT_EQ(ReadFileBytes(Backup()), body);
  EXPECT_FALSE(testsupport::FileExists(Copy()));
}

TEST_F(FilePatcher, FindPatternPositions) {
  struct Case {
    const char* what;
    std::size_t file_size;
    std::vector<std::size_t> at;  // 0-based offsets of the pattern in the file
    std::uint16_t count;          // bytes to search in the first block
    bool found;
    std::uint16_t result;
  };
  const std::uint16_t full = 32768;
  const std::uint16_t len = static_cast<std::uint16_t>(kPattern.size());
  // Results are offset + length + 1, so offset 100 gives 109. A pattern ending on the block's last
  // byte gives 32769, one past the block, and 0 means not found. At offset kBlock - 3 only three
  // of its bytes lie in the first block. Offset 600 is position 601, just outside a count of 600.
  const Case cases[] = {
      {"at the start", 1000, {0}, 1000, true, static_cast<std::uint16_t>(len + 1)},
      {"twice: the first wins",
       1000,
       {100, 400},
       1000,
       true,
       static_cast<std::uint16_t>(101 + len)},
      {"straddling the block end", 40000, {kBlock - 3}, full, false, 0},
      {"ending on the last byte of the block",
       40000,
       {kBlock - len},
       full,
       true,
       static_cast<std::uint16_t>(full + 1)},
      {"ending on the last byte read", 500, {500 - len}, 500, true, 501},
      {"beyond the count", 1000, {600}, 600, false, 0},
      {"count above the bytes read", 500, {500 - len}, full, true, 501},
      {"none", 1000, {}, 1000, false, 0},
  };
  for (const Case& c : cases) {
    patcher::ReadOnly = true;
    std::string body = Filler(c.file_size);
    for (std::size_t at : c.at) body.replace(at, kPattern.size(), kPattern);
    WriteFileBytes(Program(), body);
    Open();
    patcher::ReadBlock();
    // Must run before the check of PatternFound, which this call sets.
    EXPECT_EQ(patcher::FindPattern(c.count, kPattern), c.result) << c.what;
    EXPECT_EQ(patcher::PatternFound, c.found) << c.what;
    EXPECT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  }
}

TEST_F(FilePatcher, PatternInTheSecondBlockAfterAStraddlingOne) {
  patcher::ReadOnly = true;
  std::string body = Filler(3 * kBlock);
  // Four bytes fall on each side of the border. Each search sees only the current block, so
  // neither finds the whole pattern.
  body.replace(kBlock - 4, kPattern.size(), kPattern);      // straddles blocks 1 and 2
  body.replace(2 * kBlock + 7, kPattern.size(), kPattern);  // wholly in block 3
  WriteFileBytes(Program(), body);
  Open();
  std::vector<bool> found;
  while (patcher::ReadBlock(), !patcher::AtEndOfInput()) {
    const std::uint16_t p = patcher::FindPattern(patcher::ReadCount, kPattern);
    found.push_back(patcher::PatternFound);
    if (patcher::PatternFound) {
      // Offset 7 in the third block plus 8 pattern bytes plus 1 is 16.
      EXPECT_EQ(p, 8 + kPattern.size());
    }
  }
  EXPECT_EQ(found, (std::vector<bool>{false, false, true}));
}

TEST_F(FilePatcher, BufferTextStaysInsideTheBytesRead) {
  patcher::ReadOnly = true;
  WriteFileBytes(Program(), "0123456789");
  Open();
  // Index 10 is position 11. Planted before the read, the mark shows at the end that neither
  // ReadBlock nor a later PutBufferText touched it.
  patcher::BlockBuffer[10] = 0x55;  // the byte after the ten read
  ASSERT_EQ(patcher::ReadBlock(), 10);
  EXPECT_EQ(patcher::GetBufferText(1, 3), "012");
  EXPECT_EQ(patcher::GetBufferText(8, 12), "789");  // cut at the bytes read
  EXPECT_EQ(patcher::GetBufferText(0, 2), "01");    // position 0 lies before the buffer
  EXPECT_EQ(patcher::GetBufferText(11, 13), "");
  EXPECT_EQ(patcher::GetBufferText(5, 4), "");
  EXPECT_EQ(patcher::GetBufferText(40000, 65535), "");

  patcher::PutBufferText("ab", 2, 3);
  patcher::PutBufferText("XYZ", 9, 11);  // position 11 is not written
  patcher::PutBufferText("Q", 5, 7);     // a short text writes only its bytes
  patcher::PutBufferText("PQ", 0, 1);    // position 0 is not written
  patcher::PutBufferText("never", 65000, 65004);
  // The puts in turn: ab at 2 and 3, XY at 9 and 10, Q at 5. Of PQ the P falls on position 0 and
  // is dropped, while the Q still lands on position 1.
  EXPECT_EQ(patcher::GetBufferText(1, 10), "Qab3Q567XY");
  EXPECT_EQ(patcher::BlockBuffer[10], 0x55) << "nothing beyond the bytes read";
}

TEST_F(FilePatcher, ReadOnlyModeWritesNothing) {
  const std::string body = Filler(kBlock + 20) + kPattern;
  WriteFileBytes(Program(), body);
  // Has to be set before the open, which then creates no copy although both files are asked for.
  patcher::ReadOnly = true;
  ASSERT_EQ(patcher::OpenPatchFiles(Base(), patcher::kBothFiles), 0);
  EXPECT_FALSE(testsupport::FileExists(Copy()));
  while (patcher::ReadBlock(), !patcher::AtEndOfInput()) {
    patcher::FindPattern(patcher::ReadCount, kPattern);
    patcher::PutBufferText("zz", 1, 2);
    EXPECT_EQ(patcher::WriteBlock(), 0);
    EXPECT_EQ(patcher::WriteCount, 0);
  }
  EXPECT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  // Does nothing in read-only mode: the program keeps its name and no backup appears.
  patcher::ReplaceOriginal();
  EXPECT_EQ(ReadFileBytes(Program()), body);
  EXPECT_FALSE(testsupport::FileExists(Copy()));
  EXPECT_FALSE(testsupport::FileExists(Backup()));
}

TEST_F(FilePatcher, OpenAndCloseResults) {
  EXPECT_EQ(patcher::OpenPatchFiles(Base(), patcher::kProgramFile), platform::kFileNotFound);
  EXPECT_FALSE(testsupport::FileExists(Copy()));

  // What 2 creates only the copy; an existing copy is emptied.
  WriteFileBytes(Copy(), "old copy");
  EXPECT_EQ(patcher::OpenPatchFiles(Base(), patcher::kCopyFile), 0);
  // Read while the copy is still open, so the emptying is done by the open itself and not by the
  // close.
  EXPECT_EQ(ReadFileBytes(Copy()), "");
  EXPECT_EQ(patcher::ClosePatchFiles(patcher::kCopyFile), 0);

  // The copy cannot be created where a folder of its name stands.
  WriteFileBytes(Program(), "x");
  testsupport::TempDir other;
  const std::string base = other / "prog";
  WriteFileBytes(base + std::string(patcher::kProgramExtension), "x");
  ASSERT_EQ(patcher::OpenPatchFiles(base, patcher::kProgramFile), 0);
  std::filesystem::create_directory(base + ".tmp");
  EXPECT_NE(patcher::OpenPatchFiles(base, patcher::kCopyFile), 0);
  // The failed open of the copy leaves the program file open, and it can still be closed on its
  // own.
  EXPECT_EQ(patcher::ClosePatchFiles(patcher::kProgramFile), 0);

  // A folder in place of the program file cannot be opened as one.
  std::filesystem::create_directory(other / "dir" + std::string(patcher::kProgramExtension));
  EXPECT_NE(patcher::OpenPatchFiles(other / "dir", patcher::kProgramFile), 0);
}

TEST_F(FilePatcher, ExistingBackupIsReplaced) {
  WriteFileBytes(Backup(), "the backup of an earlier patch");
  WriteFileBytes(Program(), "program as it was");
  Open();
  while (patcher::ReadBlock(), !patcher::AtEndOfInput()) {
    // Start and end are the same position, so exactly one byte changes, the p at the start.
    patcher::PutBufferText("P", 1, 1);
    patcher::WriteBlock();
  }
  ASSERT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  patcher::ReplaceOriginal();
  EXPECT_EQ(ReadFileBytes(Backup()), "program as it was");
  EXPECT_EQ(ReadFileBytes(Program()), "Program as it was");
  EXPECT_FALSE(testsupport::FileExists(Copy()));
}

TEST_F(FilePatcher, FailedSwapIsARunTimeError) {
  // A folder named like the backup cannot be removed as a file, so the program file
  // cannot take its name; the program file stays in place.
  WriteFileBytes(Program(), "program");
  std::filesystem::create_directory(Backup());
  Open();
  while (patcher::ReadBlock(), !patcher::AtEndOfInput()) patcher::WriteBlock();
  ASSERT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  EXPECT_THROW(patcher::ReplaceOriginal(), platform::IoError);
  EXPECT_EQ(ReadFileBytes(Program()), "program");
  // The finished copy survives the failed swap as well, so neither version is lost.
  EXPECT_EQ(ReadFileBytes(Copy()), "program");
}

#ifndef _WIN32
TEST_F(FilePatcher, CopyKeepsThePermissionsOfTheProgramFile) {
  WriteFileBytes(Program(), "#!/bin/sh\n");
  // The execute bits in 0751 are ones a newly created file does not normally get, so finding them
  // after the swap shows they were taken over.
  ASSERT_EQ(::chmod(Program().c_str(), 0751), 0);
  Open();
  while (patcher::ReadBlock(), !patcher::AtEndOfInput()) patcher::WriteBlock();
  ASSERT_EQ(patcher::ClosePatchFiles(patcher::kBothFiles), 0);
  patcher::ReplaceOriginal();
  struct stat st;
  ASSERT_EQ(::stat(Program().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0751u);
}

TEST_F(FilePatcher, FullDiskWhileWritingIsARunTimeError) {
  // Small and large copies: the failure shows in WriteBlock or, for the blocks still
  // collected, when the copy is closed; either way as a run-time error, never as a result.
  for (std::size_t size : {std::size_t{100}, 3 * std::size_t{1} << 20}) {
    // The sizes are 100 bytes and 3 MiB, the latter being 96 full blocks.
    WriteFileBytes(Program(), Filler(size));
    // The link from the round before is still there, as no swap is made, and create_symlink throws
    // if the name exists.
    std::filesystem::remove(Copy());
    // On Linux /dev/full can be opened, but every write to it fails for lack of space, so Open
    // passes and the error comes later.
    std::filesystem::create_symlink("/dev/full", Copy());
    Open();
    try {
      while (patcher::ReadBlock(), !patcher::AtEndOfInput()) patcher::WriteBlock();
      // Inside the try because a small copy may fail only here, when its collected bytes are
      // written out.
      patcher::ClosePatchFiles(patcher::kBothFiles);
      ADD_FAILURE() << "the write to a full disk went through, " << size << " bytes";
    } catch (const platform::IoError& e) {
      EXPECT_EQ(e.number, platform::kDiskWriteError) << size;
    }
    // After the exception a file may still be open; closing again lets the next round write and
    // open the same names.
    patcher::ClosePatchFiles(patcher::kBothFiles);
  }
}
#endif

}  // namespace
