/*
 * Wraps a C stream as a byte file and copies bytes between two streams, on Linux inside the kernel
 * where that works. Opening, closing, seeking and the permission change return an I/O error
 * number, while the transfers throw IoError. Both routes translate errno, which the transfers and
 * Close clear first so that an older failure is not reported. CopyRestFrom hands its two streams
 * to CopyCFile, which leaves both standing after the copied bytes.
 */
#include "platform/byte_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/ioerror.h"
#include "platform/textfile.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace platform {

namespace {

// The error of a failed read or write: the system's, or 100 / 101 when it names none.
[[noreturn]] void ThrowTransferError(bool writing) {
  const int error = IoErrorFromErrno(errno == 0 ? EIO : errno, writing);
  // The mapping may itself answer kIoOk, and throwing that would report a failure as success.
  throw IoError{error != kIoOk ? error : writing ? kDiskWriteError : kDiskReadError};
}

std::uint64_t FilePosition(std::FILE* file) {
#ifdef _WIN32
  const __int64 at = _ftelli64(file);
#else
  const off_t at = ftello(file);
#endif
  // A position that cannot be told counts as 0.
  return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

}  // namespace

ByteFile::~ByteFile() {
  if (file_ != nullptr) std::fclose(file_);
}

int ByteFile::Open(const std::string& path, const char* mode) {
  if (file_ != nullptr) Close();
  // Kept for Close, whose failure is mapped as a read or a write error accordingly.
  writing_ = mode[0] != 'r';
  int error = kIoOk;
  file_ = OpenCFile(path, mode, error);
  if (file_ == nullptr) return error;
  // This has to come before the first read or write on the stream.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return kIoOk;
}

int ByteFile::OpenRead(const std::string& path) {
  return Open(path, "rb");
}

int ByteFile::Create(const std::string& path) {
  return Open(path, "wb");
}

int ByteFile::TakeOverPermissions(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return kIoOk;
#else
  if (file_ == nullptr) return kFileNotOpen;
  struct stat from;
  struct stat target;
  // A missing model file is no error: the open file keeps its bits.
  if (stat(path.c_str(), &from) != 0) return kIoOk;
  if (fstat(fileno(file_), &target) != 0 || !S_ISREG(target.st_mode)) return kIoOk;
  // Just the nine rwx bits are taken, so set-user-ID, set-group-ID and sticky bits are not carried
  // over.
  const mode_t bits = from.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO);
  if ((target.st_mode & (S_IRWXU | S_IRWXG | S_IRWXO)) == bits) return kIoOk;
  if (fchmod(fileno(file_), bits) != 0) return IoErrorFromErrno(errno, true);
  return kIoOk;
#endif
}

int ByteFile::Close() {
  if (file_ == nullptr) return kFileNotOpen;
  errno = 0;
  const int rc = std::fclose(file_);
  // Cleared even when fclose failed, because the stream is gone either way and the destructor must
  // not close it again.
  file_ = nullptr;
  if (rc == 0) return kIoOk;
  const int error = IoErrorFromErrno(errno == 0 ? EIO : errno, writing_);
  return error == kIoOk ? kDiskWriteError : error;
}

std::size_t ByteFile::Read(void* data, std::size_t n) {
  if (file_ == nullptr) throw IoError{kFileNotOpen};
  errno = 0;
  const std::size_t got = std::fread(data, 1, n, file_);
  // A short count without the error flag is the end of the file.
  if (got < n && std::ferror(file_)) ThrowTransferError(false);
  return got;
}

void ByteFile::Write(const void* data, std::size_t n) {
  if (file_ == nullptr) throw IoError{kFileNotOpen};
  if (n == 0) return;
  errno = 0;
  if (std::fwrite(data, 1, n, file_) != n) ThrowTransferError(true);
}

void ByteFile::WriteAt(std::uint64_t offset, const void* data, std::size_t n) {
  const std::uint64_t now = Position();
  if (SetPosition(offset) != kIoOk) ThrowTransferError(true);
  Write(data, n);
  if (SetPosition(now) != kIoOk) ThrowTransferError(true);
}

std::uint64_t ByteFile::Position() const {
  return file_ == nullptr ? 0 : FilePosition(file_);
}

int ByteFile::SetPosition(std::uint64_t offset) {
  if (file_ == nullptr) return kFileNotOpen;
  return SeekCFile(file_, offset);
}

std::uint64_t ByteFile::CopyRestFrom(ByteFile& source, void* buffer, std::size_t buffer_size) {
  if (file_ == nullptr || source.file_ == nullptr) throw IoError{kFileNotOpen};
  // The largest length stands for "until the source ends".
  return CopyCFile(source.file_, source.Position(), ~std::uint64_t{0}, file_, buffer, buffer_size);
}

std::uint64_t CopyCFile(std::FILE* from, std::uint64_t from_offset, std::uint64_t length,
                        std::FILE* to, void* buffer, std::size_t buffer_size) {
  errno = 0;
  // The kernel copy bypasses the stream's buffer, so pending bytes must reach the file before its
  // position is taken.
  if (std::fflush(to) != 0) ThrowTransferError(true);
  std::uint64_t copied = 0;
#if defined(__linux__)
  // Through a buffer of this size when the kernel cannot copy whole pages.
  constexpr std::size_t kPageCopyBuffer = std::size_t{1} << 18;
  std::vector<char> page_copy;
  // In the kernel, between the two offsets, where the pages of the two files line up: a
  // kernel copy between offsets that differ within a page is slower than a copy through
  // a buffer of our own.
  loff_t in = static_cast<loff_t>(from_offset);
  loff_t out = static_cast<loff_t>(FilePosition(to));
  constexpr loff_t kPage = 4096;
  // Offsets 100 and 4196 are both 100 into a page and stay with the kernel; 0 and 10 differ, so a
  // length of 256 KiB or more goes through the larger buffer.
  if (in % kPage != out % kPage && length >= kPageCopyBuffer) {
    page_copy.resize(kPageCopyBuffer);
    buffer = page_copy.data();
    buffer_size = page_copy.size();
  }
  // A filled page_copy also serves as the sign to skip the kernel copy.
  while (page_copy.empty() && copied < length) {
    const std::uint64_t piece = std::min<std::uint64_t>(length - copied, std::uint64_t{1} << 30);
    const ssize_t n = copy_file_range(fileno(from), &in, fileno(to), &out, piece, 0);
    if (n > 0) {
      copied += static_cast<std::uint64_t>(n);
      continue;
    }
    // The source has ended, or the kernel gave nothing at all; in the latter case the buffered
    // loop below still tries.
    if (n == 0) break;
    // Not between these files (another file system, an old kernel): through the buffer,
    // unless bytes already went over the kernel way.
    if (copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                        errno == EOPNOTSUPP || errno == EBADF))
      break;
    ThrowTransferError(true);
  }
  // copy_file_range advanced only in and out, not the files' own positions, so both streams are
  // moved here.
  if (SeekCFile(from, static_cast<std::uint64_t>(in)) != kIoOk) ThrowTransferError(false);
  if (SeekCFile(to, static_cast<std::uint64_t>(out)) != kIoOk) ThrowTransferError(true);
  if (copied > 0) return copied;
#endif
  if (SeekCFile(from, from_offset) != kIoOk) ThrowTransferError(false);
  while (copied < length) {
    errno = 0;
    // With 1000000 bytes to copy and a 262144-byte buffer, three full reads are followed by one of
    // 213568.
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(length - copied, buffer_size));
    const std::size_t n = std::fread(buffer, 1, want, from);
    if (n == 0) {
      if (std::ferror(from)) ThrowTransferError(false);
      break;
    }
    if (std::fwrite(buffer, 1, n, to) != n) ThrowTransferError(true);
    copied += n;
  }
  return copied;
}

}  // namespace platform
