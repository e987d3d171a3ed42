#include "platform/textfile.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/byte_file.h"
#include "platform/ioerror.h"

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

}  // namespace

TextReader::TextReader(TextReadOptions options)
    : options_(options),
      find_line_end_(ChosenLineEndFinder()),
      sweep_lines_(ChosenLineSweeper()),
      sweep_quote_(ChosenQuoteSweeper()) {}

TextReader::~TextReader() {
  Close();
}

int TextReader::Open(const std::string& path) {
  Close();
  int error = 0;
  file_ = OpenCFile(path, "rb", error);
  if (file_ == nullptr) return error;
  path_ = path;
  is_stdin_ = false;
  ended_ = false;
  all_written_ = true;
  pos_ = len_ = 0;
  buffer_offset_ = 0;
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
  all_written_ = true;
  pos_ = len_ = 0;
  buffer_offset_ = 0;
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
  buffer_offset_ += len_;
  pos_ = 0;
  len_ = n;
  return true;
}

int TextReader::Peek() {
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  if (pos_ >= len_ && !Fill()) return -1;
  unsigned char c = static_cast<unsigned char>(buffer_[pos_]);
  if (c == kCtrlZ && options_.ctrl_z_ends_file) {
    all_written_ = false;  // what follows is not read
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

template <class Sink>
void TextReader::TakeLine(Sink& sink) {
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  bool taken = false;  // whether a byte (or the line's end) is in view
  for (;;) {
    if (pos_ >= len_ && !Fill()) {
      if (taken) all_written_ = false;  // a last line without line end
      return;
    }
    const char* start = buffer_.data() + pos_;
    const std::size_t avail = len_ - pos_;
    // The line ends at the first LF, CR or (when it ends the file) Ctrl-Z in view.
    const std::size_t span = find_line_end_(start, avail, options_.ctrl_z_ends_file);
    sink.Append(start, span);
    taken = true;
    pos_ += span;
    if (pos_ >= len_) continue;  // line goes on in the next chunk
    const char end = buffer_[pos_++];
    if (end == kCtrlZ && options_.ctrl_z_ends_file) {
      all_written_ = false;
      ended_ = true;
      pos_ = len_ = 0;
      return;
    }
    bool crlf = false;
    if (end == '\r') {
      // CR directly followed by LF is one line end.
      if (pos_ >= len_) Fill();
      crlf = pos_ < len_ && buffer_[pos_] == '\n';
      if (crlf) ++pos_;
    }
    if (!crlf) all_written_ = false;
    return;
  }
}

void TextReader::ReadLine(std::string& line) {
  line.clear();
  struct Keep {
    std::string& line;
    bool cut;
    void Append(const char* p, std::size_t n) {
      if (!cut)
        line.append(p, n);
      else if (line.size() < kShortStringMax)
        line.append(p, std::min(n, kShortStringMax - line.size()));
    }
  } sink{line, options_.cut_lines_255};
  TakeLine(sink);
}

bool TextReader::SkipLine(bool* empty) {
  // Most lines lie in the buffer with their line end and the byte after it: those go
  // without the piecewise path below.
  if (pos_ < len_ && file_ != nullptr) {
    const char* start = buffer_.data() + pos_;
    const std::size_t avail = len_ - pos_;
    const std::size_t span = find_line_end_(start, avail, options_.ctrl_z_ends_file);
    if (span + 1 < avail && start[span] != kCtrlZ) {
      pos_ += span + 1;
      if (start[span] == '\r' && start[span + 1] == '\n')
        ++pos_;
      else
        all_written_ = false;
      if (empty != nullptr) *empty = span == 0;
      return span >= 3 && start[0] == '#' && start[1] == '#' && start[2] == '#';
    }
  }
  // Only the first three bytes of the line are looked at.
  struct Head {
    char bytes[3] = {0, 0, 0};
    std::size_t size = 0;
    void Append(const char* p, std::size_t n) {
      for (; n > 0 && size < 3; --n) bytes[size++] = *p++;
    }
  } sink;
  TakeLine(sink);
  if (empty != nullptr) *empty = sink.size == 0;
  return sink.size == 3 && sink.bytes[0] == '#' && sink.bytes[1] == '#' && sink.bytes[2] == '#';
}

std::uint64_t TextReader::SkipQuotes(std::uint64_t max_quotes) {
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  std::uint64_t passed = 0;
  while (passed < max_quotes && !Eof()) {
    if (pos_ < len_) {
      const QuoteSweep sweep =
          sweep_quote_(buffer_.data(), pos_, len_, max_quotes - passed, options_.ctrl_z_ends_file);
      if (!sweep.all_written) all_written_ = false;
      pos_ = sweep.next;
      passed += sweep.quotes;
      if (passed == max_quotes) break;
      // The last line passed may be the last of the file (byte 26 can follow it).
      if (sweep.open && Eof()) return passed + 1;
    }
    // The line that the sweep could not pass goes the ordinary way: it reaches beyond the
    // buffer, holds byte 26, or is the last of the file.
    const bool separator = SkipLine();
    if (separator || Eof()) ++passed;
  }
  return passed;
}

std::uint64_t TextReader::SkipToEnd(std::uint64_t& last_line_at) {
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  std::uint64_t lines = 0;
  last_line_at = Tell();
  for (;;) {
    // The whole lines in view before the buffer's last byte (so that a CR sees the byte
    // after it), up to a byte 26 that ends the file.
    if (pos_ + 1 < len_) {
      const char* const data = buffer_.data();
      const std::size_t stop = len_ - 1;
      // Whole 64-byte blocks in one sweep, the rest byte by byte.
      const LineSweep sweep = sweep_lines_(data, pos_, stop, options_.ctrl_z_ends_file);
      lines += sweep.lines;
      if (sweep.lines > 0) last_line_at = buffer_offset_ + sweep.last_line_start;
      if (!sweep.all_written) all_written_ = false;
      std::size_t line_start = sweep.line_start;
      // The LF of a CR LF cut by the last block's end belongs to the line end counted.
      std::size_t i = std::max(sweep.end, line_start);
      for (; i < stop; ++i) {
        const char c = data[i];
        if (c == '\r') {
          if (data[i + 1] == '\n')
            ++i;
          else
            all_written_ = false;
        } else if (c == '\n') {
          all_written_ = false;
        } else if (c != kCtrlZ || !options_.ctrl_z_ends_file) {
          continue;
        } else {
          break;  // the line with byte 26 goes the ordinary way
        }
        last_line_at = buffer_offset_ + line_start;
        ++lines;
        line_start = i + 1;
      }
      pos_ = line_start;
      if (lines > 0 && Eof()) return lines;
    }
    last_line_at = Tell();
    SkipLine();
    ++lines;
    if (Eof()) return lines;
  }
}

std::string_view TextReader::TakeWrittenLines(std::uint64_t max_lines, std::uint64_t& lines,
                                              bool through_separator) {
  lines = 0;
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  if (pos_ >= len_ && !Fill()) return {};
  const char* const data = buffer_.data();
  const std::size_t first = pos_;
  std::size_t at = pos_;
  const std::size_t max_length = options_.cut_lines_255 ? kShortStringMax : len_;
  while (lines < max_lines) {
    const std::size_t span = find_line_end_(data + at, len_ - at, options_.ctrl_z_ends_file);
    // Whole, CR LF ended, not cut: the CR and the LF both in view.
    if (span > max_length || at + span + 1 >= len_ || data[at + span] != '\r' ||
        data[at + span + 1] != '\n')
      break;
    const bool separator =
        span >= 3 && data[at] == '#' && data[at + 1] == '#' && data[at + 2] == '#';
    at += span + 2;
    ++lines;
    if (separator && through_separator) break;
  }
  pos_ = at;
  return std::string_view(data + first, at - first);
}

std::uint64_t TextReader::CopyLines(TextWriter& out, std::uint64_t max_lines) {
  std::uint64_t written = 0;
  std::string line;
  while (written < max_lines && !Eof()) {
    std::uint64_t lines = 0;
    const std::string_view run = TakeWrittenLines(max_lines - written, lines);
    if (lines > 0) {
      out.Write(run);
      written += lines;
    } else {
      ReadLine(line);
      out.WriteLine(line);
      ++written;
    }
  }
  return written;
}

std::uint64_t TextReader::CopyBytes(TextWriter& out, std::uint64_t length) {
  if (file_ == nullptr) throw IoError{kFileNotOpenForInput};
  if (out.file_ == nullptr) throw IoError{kFileNotOpenForOutput};
  std::uint64_t copied = 0;
  // Through the writer's buffer while that holds less than one piece, as line-by-line
  // writing would (a failure to write then shows when the writer flushes or closes).
  while (copied < length) {
    if (pos_ >= len_ && !Fill()) return copied;
    const auto piece =
        static_cast<std::size_t>(std::min<std::uint64_t>(len_ - pos_, length - copied));
    if (out.buffer_.size() + piece >= kWriteChunk) break;
    out.buffer_.append(buffer_.data() + pos_, piece);
    pos_ += piece;
    copied += piece;
  }
  if (copied == length) return copied;
  // The bytes in view, then the file from behind them in the kernel.
  const std::size_t in_view =
      static_cast<std::size_t>(std::min<std::uint64_t>(len_ - pos_, length - copied));
  out.Write(std::string_view(buffer_.data() + pos_, in_view));
  pos_ += in_view;
  copied += in_view;
  if (copied < length) {
    out.FlushBuffer();
    const std::uint64_t from = buffer_offset_ + len_;
    const std::uint64_t more =
        CopyCFile(file_, from, length - copied, out.file_, buffer_.data(), buffer_.size());
    copied += more;
    // Reading goes on behind the copied bytes (the file stands there now).
    buffer_offset_ = from + more;
    pos_ = len_ = 0;
  }
  return copied;
}

int TextReader::Seek(std::uint64_t offset) {
  if (file_ == nullptr) return kFileNotOpen;
  if (is_stdin_) return kInvalidHandle;
  const int error = SeekCFile(file_, offset);
  if (error != kIoOk) return error;
  ended_ = false;
  pos_ = len_ = 0;
  buffer_offset_ = offset;
  return kIoOk;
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
  file_ = mode == WriteMode::kCreate ? OpenCFile(path, "wb", error)
                                     : OpenAppend(path, options.append_before_ctrl_z, error);
  buffer_.clear();
  if (file_ == nullptr) return error;
  // The writer collects its pieces itself: each goes to the system in one write, not cut
  // into the C library's smaller buffer.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  return kIoOk;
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
  if (buffer_.size() + bytes.size() < kWriteChunk) {
    buffer_.append(bytes);
    return;
  }
  // A large piece goes to the file directly, after what is collected.
  FlushBuffer();
  if (bytes.size() < kWriteChunk) {
    buffer_.append(bytes);
    return;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0)
    throw IoError{IoErrorFromErrno(errno == 0 ? EIO : errno, true)};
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

std::FILE* OpenCFile(const std::string& path, const char* mode, int& error) {
  errno = 0;
#ifdef _WIN32
  SetLastError(ERROR_SUCCESS);
#endif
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

int SeekCFile(std::FILE* file, std::uint64_t offset) {
#ifdef _WIN32
  const int rc = _fseeki64(file, static_cast<__int64>(offset), SEEK_SET);
#else
  const int rc = fseeko(file, static_cast<off_t>(offset), SEEK_SET);
#endif
  return rc == 0 ? kIoOk : IoErrorFromErrno(errno, false);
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
