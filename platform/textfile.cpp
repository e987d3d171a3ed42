#include "platform/textfile.h"

#include <sys/stat.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/ioerror.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/win_text.h"
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace platform {

namespace {
constexpr std::size_t kReadChunk = 1 << 16;
constexpr std::size_t kWriteChunk = 1 << 16;
constexpr char kCtrlZ = 26;

std::FILE* OpenFile(const std::string& path, const char* mode, int& error) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), mode);
  if (f == nullptr) {
#ifdef _WIN32
    error = IoErrorFromWindows(GetLastError(), mode[0] != 'r');
    if (error == kIoOk) error = IoErrorFromErrno(errno, mode[0] != 'r');
#else
    error = IoErrorFromErrno(errno, mode[0] != 'r');
#endif
    if (error == kIoOk) error = kFileNotFound;
    return nullptr;
  }
  // A folder opened with fopen on Linux succeeds; the programs cannot read it as a file.
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(f);
    error = kAccessDenied;
    return nullptr;
  }
  error = kIoOk;
  return f;
}

// How far back from the end of a file an appending open looks for a Ctrl-Z.
constexpr std::size_t kCtrlZTail = 128;

// Offset of the first Ctrl-Z among the `n` bytes read from offset `start`, or -1.
long long FirstCtrlZ(const char* tail, std::size_t n, long long start) {
  const void* z = std::memchr(tail, kCtrlZ, n);
  return z == nullptr ? -1 : start + (static_cast<const char*>(z) - tail);
}

// Opens a file for appending, creating it when it is missing; never empties it. With
// `before_ctrl_z` the file is locked and cut at the first Ctrl-Z of its last bytes.
std::FILE* OpenAppend(const std::string& path, bool before_ctrl_z, int& error) {
#ifdef _WIN32
  const std::wstring wide = AnsiToWide(path);
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  // Only FILE_APPEND_DATA, not FILE_WRITE_DATA: the system puts every write at the end.
  HANDLE h = INVALID_HANDLE_VALUE;
  bool can_read = false;
  if (before_ctrl_z) {
    h = CreateFileW(wide.c_str(), FILE_READ_DATA | FILE_APPEND_DATA | SYNCHRONIZE, share, nullptr,
                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    can_read = h != INVALID_HANDLE_VALUE;
  }
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileW(wide.c_str(), FILE_APPEND_DATA | SYNCHRONIZE, share, nullptr, OPEN_ALWAYS,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = IoErrorFromWindows(GetLastError(), true);
    if (error == kIoOk) error = kAccessDenied;
    return nullptr;
  }
  if (before_ctrl_z) {
    // A lock far beyond any data serves as the writers' mutex; it ends with the handle.
    OVERLAPPED lock{};
    lock.OffsetHigh = 0x7FFFFFFF;
    LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lock);
  }
  LARGE_INTEGER size{};
  if (can_read && GetFileSizeEx(h, &size)) {
    const long long start =
        size.QuadPart > static_cast<long long>(kCtrlZTail) ? size.QuadPart - kCtrlZTail : 0;
    char tail[kCtrlZTail];
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(start);
    at.OffsetHigh = static_cast<DWORD>(start >> 32);
    DWORD n = 0;
    long long cut = -1;
    if (ReadFile(h, tail, static_cast<DWORD>(size.QuadPart - start), &n, &at))
      cut = FirstCtrlZ(tail, n, start);
    if (cut >= 0) {
      // The append handle cannot shorten the file; a second handle does.
      HANDLE w = CreateFileW(wide.c_str(), GENERIC_WRITE, share, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      LARGE_INTEGER end;
      end.QuadPart = cut;
      const bool cut_done = w != INVALID_HANDLE_VALUE &&
                            SetFilePointerEx(w, end, nullptr, FILE_BEGIN) && SetEndOfFile(w);
      const DWORD cut_error = cut_done ? ERROR_SUCCESS : GetLastError();
      if (w != INVALID_HANDLE_VALUE) CloseHandle(w);
      if (!cut_done) {
        CloseHandle(h);
        error = IoErrorFromWindows(cut_error, true);
        if (error == kIoOk) error = kAccessDenied;
        return nullptr;
      }
    }
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    error = kTooManyOpenFiles;
    return nullptr;
  }
  std::FILE* f = _fdopen(fd, "ab");
  if (f == nullptr) {
    _close(fd);
    error = kTooManyOpenFiles;
    return nullptr;
  }
#else
  int fd = -1;
  if (before_ctrl_z) fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  const bool can_read = fd >= 0;
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = IoErrorFromErrno(errno, true);
    if (error == kIoOk) error = kAccessDenied;
    return nullptr;
  }
  if (before_ctrl_z) {
    // Held until the file is closed.
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  struct stat st;
  if (can_read && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const long long start =
        st.st_size > static_cast<off_t>(kCtrlZTail) ? st.st_size - kCtrlZTail : 0;
    char tail[kCtrlZTail];
    const ssize_t n = pread(fd, tail, static_cast<std::size_t>(st.st_size - start), start);
    const long long cut = n > 0 ? FirstCtrlZ(tail, static_cast<std::size_t>(n), start) : -1;
    if (cut >= 0 && ftruncate(fd, cut) != 0) {
      error = IoErrorFromErrno(errno, true);
      ::close(fd);
      if (error == kIoOk) error = kAccessDenied;
      return nullptr;
    }
  }
  std::FILE* f = fdopen(fd, "ab");
  if (f == nullptr) {
    error = IoErrorFromErrno(errno, true);
    ::close(fd);
    if (error == kIoOk) error = kTooManyOpenFiles;
    return nullptr;
  }
#endif
  error = kIoOk;
  return f;
}

bool EndsLine(char c, bool ctrl_z_ends_file) {
  return c == '\n' || c == '\r' || (c == kCtrlZ && ctrl_z_ends_file);
}

// Offset of the first LF, CR or (when it ends the file) Ctrl-Z in [p, p + n); n when there
// is none. One pass over the bytes for all three, sixteen (or eight) at a time: the
// reader spends most of its time here.
std::size_t FindLineEnd(const char* p, std::size_t n, bool ctrl_z_ends_file) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i z = _mm_set1_epi8(ctrl_z_ends_file ? kCtrlZ : '\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)),
                                     _mm_cmpeq_epi8(v, z));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask));
  }
#else
  if constexpr (std::endian::native == std::endian::little) {
    // zero_bytes marks the zero bytes of a word by their high bits (marks above the first
    // zero byte may be wrong, the lowest one is right); w ^ (c in every byte) has a zero
    // byte where w holds c.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    auto zero_bytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighBits; };
    const std::uint64_t z = kOnes * static_cast<unsigned char>(ctrl_z_ends_file ? kCtrlZ : '\n');
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, p + i, 8);
      const std::uint64_t mask =
          zero_bytes(w ^ (kOnes * '\n')) | zero_bytes(w ^ (kOnes * '\r')) | zero_bytes(w ^ z);
      if (mask != 0) return i + static_cast<std::size_t>(std::countr_zero(mask) / 8);
    }
  }
#endif
  for (; i < n; ++i)
    if (EndsLine(p[i], ctrl_z_ends_file)) return i;
  return n;
}
}  // namespace

TextReader::TextReader(TextReadOptions options) : options_(options) {}

TextReader::~TextReader() {
  Close();
}

int TextReader::Open(const std::string& path) {
  Close();
  int error = 0;
  file_ = OpenFile(path, "rb", error);
  if (file_ == nullptr) return error;
  path_ = path;
  is_stdin_ = false;
  ended_ = false;
  pos_ = len_ = 0;
  if (buffer_.empty()) buffer_.resize(kReadChunk);
  return kIoOk;
}

void TextReader::OpenStdin() {
  Close();
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  file_ = stdin;
  is_stdin_ = true;
  ended_ = false;
  pos_ = len_ = 0;
  if (buffer_.empty()) buffer_.resize(kReadChunk);
}

int TextReader::Reset() {
  if (file_ == nullptr) return kFileNotOpen;
  if (is_stdin_) return kInvalidHandle;
  std::string path = path_;
  return Open(path);
}

int TextReader::Close() {
  if (file_ == nullptr) return kIoOk;
  int result = kIoOk;
  if (!is_stdin_ && std::fclose(file_) != 0) result = IoErrorFromErrno(errno, false);
  file_ = nullptr;
  is_stdin_ = false;
  pos_ = len_ = 0;
  return result;
}

bool TextReader::Fill() {
  if (ended_ || file_ == nullptr) return false;
  std::size_t n = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (n == 0) {
    if (std::ferror(file_)) {
      int err = errno;
      std::clearerr(file_);
      throw IoError{IoErrorFromErrno(err, false), path_};
    }
    ended_ = true;
    return false;
  }
  pos_ = 0;
  len_ = n;
  return true;
}

int TextReader::Peek() {
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  if (pos_ >= len_ && !Fill()) return -1;
  unsigned char c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == kCtrlZ && options_.ctrl_z_ends_file) {
    ended_ = true;
    pos_ = len_ = 0;
    return -1;
  }
  return c;
}

std::string TextReader::ReadLine() {
  std::string line;
  ReadLine(line);
  return line;
}

void TextReader::ReadLine(std::string& line) {
  line.clear();
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  const bool cut = options_.cut_lines_255;
  for (;;) {
    if (pos_ >= len_ && !Fill()) return;
    const char* start = buffer_.data() + pos_;
    std::size_t avail = len_ - pos_;
    // The line ends at the first LF, CR or (when it ends the file) Ctrl-Z in view.
    const std::size_t span = FindLineEnd(start, avail, options_.ctrl_z_ends_file);
    const bool z = options_.ctrl_z_ends_file && span < avail && start[span] == kCtrlZ;
    if (!cut) {
      line.append(start, span);
    } else if (line.size() < kShortStringMax) {
      line.append(start, std::min(span, kShortStringMax - line.size()));
    }
    pos_ += span;
    if (z) {
      ended_ = true;
      pos_ = len_ = 0;
      return;
    }
    if (pos_ >= len_) continue;  // line goes on in the next chunk
    char end = buffer_[pos_++];
    if (end == '\r') {
      // CR directly followed by LF is one line end.
      if (pos_ >= len_) Fill();
      if (pos_ < len_ && buffer_[pos_] == '\n') ++pos_;
    }
    return;
  }
}

TextWriter::~TextWriter() {
  if (file_ != nullptr) {
    try {
      FlushBuffer();
    } catch (const IoError&) {
    }
    std::fclose(file_);
  }
}

int TextWriter::Open(const std::string& path, WriteMode mode, WriteOptions options) {
  if (file_ != nullptr) Close();
  int error = 0;
  file_ = mode == WriteMode::kCreate ? OpenFile(path, "wb", error)
                                     : OpenAppend(path, options.append_before_ctrl_z, error);
  buffer_.clear();
  return file_ == nullptr ? error : kIoOk;
}

void TextWriter::FlushBuffer() {
  if (buffer_.empty()) return;
  std::size_t n = std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  if (n != buffer_.size() || std::fflush(file_) != 0) {
    int err = errno;
    buffer_.clear();
    throw IoError{IoErrorFromErrno(err == 0 ? EIO : err, true)};
  }
  buffer_.clear();
}

void TextWriter::Write(std::string_view bytes) {
  if (file_ == nullptr) throw IoError{kFileNotOpenForOutput};
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteChunk) FlushBuffer();
}

void TextWriter::WriteLine(std::string_view bytes) {
  Write(bytes);
  Write("\r\n");
}

int TextWriter::Close() {
  if (file_ == nullptr) return kFileNotOpen;
  int result = kIoOk;
  try {
    FlushBuffer();
  } catch (const IoError& e) {
    result = e.number;
  }
  if (std::fclose(file_) != 0 && result == kIoOk) result = IoErrorFromErrno(errno, true);
  file_ = nullptr;
  return result;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  if (path.empty()) return false;
  std::string p = path;
  // "C:\dir\" and "/dir/" name the folder itself.
  while (p.size() > 1 && (p.back() == '/' || p.back() == '\\') && !(p.size() == 3 && p[1] == ':'))
    p.pop_back();
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int RenameFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (MoveFileA(from.c_str(), to.c_str())) return kIoOk;
  return IoErrorFromWindows(GetLastError(), true);
#else
  // The run-time library's rename never replaces an existing file.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0) return kAccessDenied;
  if (std::rename(from.c_str(), to.c_str()) == 0) return kIoOk;
  return IoErrorFromErrno(errno, true);
#endif
}

int RenameReplacing(const std::string& from, const std::string& to) {
#ifdef _WIN32
  if (MoveFileExW(AnsiToWide(from).c_str(), AnsiToWide(to).c_str(), MOVEFILE_REPLACE_EXISTING))
    return kIoOk;
  return IoErrorFromWindows(GetLastError(), true);
#else
  // rename never replaces a folder by a file; refuse it the same way on both systems.
  struct stat st;
  if (lstat(to.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kAccessDenied;
  if (std::rename(from.c_str(), to.c_str()) == 0) return kIoOk;
  return IoErrorFromErrno(errno, true);
#endif
}

int EraseFile(const std::string& path) {
#ifdef _WIN32
  if (DeleteFileA(path.c_str())) return kIoOk;
  return IoErrorFromWindows(GetLastError(), true);
#else
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kAccessDenied;
  if (unlink(path.c_str()) == 0) return kIoOk;
  return IoErrorFromErrno(errno, true);
#endif
}

}  // namespace platform
