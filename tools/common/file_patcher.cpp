#include "tools/common/file_patcher.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_file.h"
#include "platform/ioerror.h"
#include "platform/line_scan.h"
#include "platform/textfile.h"

namespace tools::patcher {

std::string BaseName = "TEST";
namespace {
// The blocks of the copy pass through here. Each block is read straight to its place in
// it, so BlockBuffer is a window of kBlockSize bytes into it, written without being
// moved; WriteBlock writes what is collected at once.
constexpr std::size_t kCopyBufferSize = std::size_t{32} * kBlockSize;
unsigned char CopyBuffer[kCopyBufferSize];
std::size_t Collected = 0;    // bytes of written blocks at the start of CopyBuffer
bool BlockCollected = false;  // whether the current block is one of them
}  // namespace

unsigned char* BlockBuffer = CopyBuffer;
std::uint16_t ReadCount = 0;
std::uint16_t WriteCount = 0;
bool PatternFound = false;
bool ReadOnly = false;

namespace {

platform::ByteFile SourceFile;  // the program file, read
platform::ByteFile TargetFile;  // the copy, written

// Writes the blocks collected for the copy. They belong to earlier WriteBlock calls, so
// a failure is a failed block write: it throws platform::IoError.
void FlushCopy() {
  const std::size_t pending = Collected;
  Collected = 0;
  if (pending == 0 || !TargetFile.IsOpen()) return;
  TargetFile.Write(CopyBuffer, pending);
}

// Whether blocks go into the copy (patch mode with the copy open).
bool Copying() {
  return !ReadOnly && TargetFile.IsOpen();
}

void ThrowOnError(int error) {
  if (error != platform::kIoOk) throw platform::IoError{error};
}

}  // namespace

void FilePatcherInit() {
  PatternFound = false;
  ReadOnly = false;
}

std::string ProgramFileName() {
  return BaseName + std::string(kProgramExtension);
}

std::string CopyFileName() {
  return BaseName + std::string(kCopyExtension);
}

std::string BackupFileName() {
  return BaseName + std::string(kBackupExtension);
}

std::uint16_t OpenPatchFiles(std::string_view name, std::uint8_t what) {
  BaseName = platform::Cut255(name);
  int result = platform::kIoOk;
  if (what == kBothFiles || what == kProgramFile) {
    if (SourceFile.IsOpen()) SourceFile.Close();
    ReadCount = 0;
    result = SourceFile.OpenRead(ProgramFileName());
  }
  if (result == platform::kIoOk && (what == kBothFiles || what == kCopyFile) && !ReadOnly) {
    if (TargetFile.IsOpen()) TargetFile.Close();
    Collected = 0;
    BlockCollected = false;
    BlockBuffer = CopyBuffer;
    ReadCount = 0;
    result = TargetFile.Create(CopyFileName());
    // The patched program must still run: the copy gets the program file's permissions.
    if (result == platform::kIoOk) result = TargetFile.TakeOverPermissions(ProgramFileName());
  }
  return static_cast<std::uint16_t>(result);
}

std::uint16_t ClosePatchFiles(std::uint8_t what) {
  int result = platform::kIoOk;
  if (what == kBothFiles || what == kProgramFile) result = SourceFile.Close();
  if (result == platform::kIoOk && (what == kBothFiles || what == kCopyFile) && !ReadOnly) {
    FlushCopy();
    result = TargetFile.Close();
  }
  return static_cast<std::uint16_t>(result);
}

std::uint16_t ReadBlock() {
  if (!SourceFile.IsOpen()) throw platform::IoError{platform::kFileNotOpen};
  if (Copying()) {
    if (Collected + kBlockSize > kCopyBufferSize) FlushCopy();
    BlockBuffer = CopyBuffer + Collected;
  } else {
    BlockBuffer = CopyBuffer;
  }
  BlockCollected = false;
  ReadCount = 0;  // also when the read fails
  const std::size_t n = SourceFile.Read(BlockBuffer, kBlockSize);
  ReadCount = static_cast<std::uint16_t>(n);
  return ReadCount;
}

std::uint16_t WriteBlock() {
  WriteCount = 0;
  if (ReadOnly) return WriteCount;
  if (!TargetFile.IsOpen()) throw platform::IoError{platform::kFileNotOpen};
  if (BlockCollected) {
    // The same block once more: a copy of it goes after the collected bytes, and later
    // changes to the block change that copy only.
    if (Collected + ReadCount > kCopyBufferSize) {
      FlushCopy();
      std::memmove(CopyBuffer, BlockBuffer, ReadCount);
    } else {
      std::memmove(CopyBuffer + Collected, BlockBuffer, ReadCount);
    }
    BlockBuffer = CopyBuffer + Collected;
  }
  // The block already stands where it belongs in CopyBuffer. It is written through at
  // once, so that every block handed over is in the copy however the program ends.
  Collected += ReadCount;
  BlockCollected = true;
  FlushCopy();
  WriteCount = ReadCount;
  return WriteCount;
}

bool AtEndOfInput() {
  return ReadCount == 0;
}

std::uint16_t FindPattern(std::uint16_t count, std::string_view pattern) {
  PatternFound = false;
  const std::size_t searched = std::min<std::size_t>(count, ReadCount);
  const std::size_t length = pattern.size();
  if (length == 0 || length > searched) return 0;
  // The first match that lies wholly within the bytes searched.
  static const platform::ByteSearch search = platform::ChosenByteSearch();
  const std::size_t start =
      search(BlockBuffer, searched, reinterpret_cast<const unsigned char*>(pattern.data()), length);
  if (start == searched) return 0;
  PatternFound = true;
  return static_cast<std::uint16_t>(start + length + 1);  // the position after the match
}

std::string GetBufferText(std::uint16_t from, std::uint16_t to) {
  const int first = std::max<int>(from, 1);
  const int last = std::min<int>({to, ReadCount, first + int(platform::kShortStringMax) - 1});
  if (last < first) return {};
  return std::string(reinterpret_cast<const char*>(BlockBuffer) + first - 1,
                     static_cast<std::size_t>(last - first + 1));
}

void PutBufferText(std::string_view text, std::uint16_t from, std::uint16_t to) {
  const int length = std::min<int>(int(to) - int(from) + 1, int(text.size()));
  for (int i = 1; i <= length; ++i) {
    const int position = from + i - 1;
    if (position < 1 || position > ReadCount) continue;
    BlockBuffer[position - 1] = static_cast<unsigned char>(text[i - 1]);
  }
}

void ReplaceOriginal() {
  if (ReadOnly) return;
  // The backup counts as there when it opens for reading; one that does not is left
  // alone, and the rename onto its name fails.
  platform::TextReader backup;
  if (backup.Open(BackupFileName()) == platform::kIoOk) {
    ThrowOnError(backup.Close());
    ThrowOnError(platform::EraseFile(BackupFileName()));
  }
  ThrowOnError(platform::RenameFile(ProgramFileName(), BackupFileName()));
  ThrowOnError(platform::RenameFile(CopyFileName(), ProgramFileName()));
}

}  // namespace tools::patcher
