// Text files as the programs read and write them: Pascal-style line reading (CR LF, LF or
// a lone CR end a line), an end-of-file test, byte 26 (Ctrl-Z) as the end of the file for
// the Windows-style readers, an optional cut of every line to its first 255 bytes, and a
// writer that ends every line with CR LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_scan.h"

namespace platform {

class TextWriter;

inline constexpr std::size_t kShortStringMax = 255;

// The first 255 bytes of a text (the length limit of the console programs' strings).
inline std::string Cut255(std::string_view s) {
  return std::string(s.substr(0, std::min(s.size(), kShortStringMax)));
}

struct TextReadOptions {
  bool ctrl_z_ends_file = true;  // byte 26 ends the file (Windows-style readers)
  bool cut_lines_255 = false;    // keep only the first 255 bytes of each line
};

class TextReader {
 public:
  explicit TextReader(TextReadOptions options = {});
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  // Opens a file for reading: 0, or the I/O error number.
  int Open(const std::string& path);
  // Reads from standard input (binary).
  void OpenStdin();
  // Goes back to the start of the open file (reopens it): 0 or the I/O error number.
  int Reset();
  // Closes the file: 0, or the I/O error number. Closing a closed reader is 0.
  int Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Reads one line without its line end. At the end of the file the line is empty.
  // A read failure throws IoError.
  std::string ReadLine();
  void ReadLine(std::string& line);
  // Reads past one line as ReadLine does, without keeping it: true when the line begins
  // with "###". `empty`, when given, tells whether the line was empty.
  bool SkipLine(bool* empty = nullptr);
  // Passes over the lines of up to max_quotes quotes, as that many rounds of
  // `do ; while (!SkipLine() && !Eof());` do, stopping at the end of the file: a quote ends
  // with a line that begins with "###" or with the last line of the file. The number of
  // quotes passed. Runs of lines go in one sweep over the buffer.
  std::uint64_t SkipQuotes(std::uint64_t max_quotes);
  // Passes over the lines to the end of the file as `do SkipLine(); while (!Eof());` does
  // (one line at least): the number of lines, and in `last_line_at` the offset where the
  // last of them begins. Runs of short lines go in one sweep over the buffer.
  std::uint64_t SkipToEnd(std::uint64_t& last_line_at);
  // The run of whole lines that comes next in the read buffer and is already in the form
  // TextWriter::WriteLine gives it (every line ended by CR LF, none with byte 26 when that
  // ends the file, none longer than 255 bytes when lines are cut), at most max_lines of
  // them; the reader moves past them and `lines` says how many they are. Empty when the
  // next line is not of that form or not wholly in the buffer: ReadLine reads it. With
  // `through_separator` the run ends with the first line that begins with "###".
  std::string_view TakeWrittenLines(std::uint64_t max_lines, std::uint64_t& lines,
                                    bool through_separator = false);
  // Writes the next lines, each with CR LF, as ReadLine and TextWriter::WriteLine one by one
  // would, until max_lines are written or the file has ended: the number written. Runs of
  // lines already in that form go over unchanged, straight from the read buffer.
  std::uint64_t CopyLines(TextWriter& out, std::uint64_t max_lines);
  // Whether every line read since the file was opened ended with CR LF (no other line
  // end, no byte 26 that ends the file, no last line without line end): then the file's
  // bytes are already what writing its lines with WriteLine would give.
  bool AllLinesWritten() const { return all_written_; }
  // Writes the next `length` bytes of the file (the rest, where fewer are left) unchanged
  // to `out`, in the kernel where the system can, and goes on reading after them. The
  // number of bytes; a failure throws IoError.
  std::uint64_t CopyBytes(TextWriter& out, std::uint64_t length);
  // The offset in the file of the next byte to read, and a move to such an offset (0 or
  // the I/O error number; not on standard input).
  std::uint64_t Tell() const { return buffer_offset_ + pos_; }
  int Seek(std::uint64_t offset);
  // True when no byte is left to read (or the next byte is 26 when that ends the file).
  // Inline for the common case of a byte in the buffer: the readers ask after every line.
  bool Eof() {
    if (pos_ < len_ && (buffer_[pos_] != 26 || !options_.ctrl_z_ends_file)) return false;
    return Peek() < 0;
  }

 private:
  bool Fill();  // false at end of data; throws IoError on read failure
  int Peek();   // next byte or -1
  template <class Sink>
  void TakeLine(Sink& sink);  // one line's bytes, in pieces, to sink.Append(p, n)

  TextReadOptions options_;
  std::FILE* file_ = nullptr;
  bool is_stdin_ = false;
  bool ended_ = false;  // Ctrl-Z seen or end of data reached
  bool all_written_ = true;
  std::string path_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  std::uint64_t buffer_offset_ = 0;  // offset in the file of buffer_[0]
  LineEndFinder find_line_end_;
  LineSweeper sweep_lines_;
  QuoteSweeper sweep_quote_;
};

// kCreate creates the file or empties an existing one. kAppend appends to the file and
// creates it when it does not exist, in one open that never empties it; every write goes
// to the end of the file, also while other processes append to it.
enum class WriteMode { kCreate, kAppend };

struct WriteOptions {
  // Appending: when the last 128 bytes of the file hold a byte 26 (Ctrl-Z), writing starts
  // at the first of them, so that what is appended is not hidden behind the end mark
  // from readers that stop there. The file stays locked against other writers that use
  // this option from the open to the close. A file that cannot be read is appended to
  // as it is.
  bool append_before_ctrl_z = false;
};

class TextWriter {
 public:
  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // Creates (truncates) or appends to a file: 0, or the I/O error number.
  int Open(const std::string& path, WriteMode mode, WriteOptions options = {});
  // Writes bytes; every failure throws IoError (101 for a full disk).
  void Write(std::string_view bytes);
  // Writes the bytes and CR LF.
  void WriteLine(std::string_view bytes);
  // Flushes and closes: 0, or the I/O error number.
  int Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  friend class TextReader;  // CopyRest writes to the file behind the buffer
  void FlushBuffer();
  std::FILE* file_ = nullptr;
  std::string buffer_;
};

// Opens a file with the C library's fopen: the file, or nullptr and the I/O error number
// in `error`. A folder, which fopen opens on Linux, is refused with 5.
std::FILE* OpenCFile(const std::string& path, const char* mode, int& error);
// Moves an open file to an offset: 0, or the I/O error number.
int SeekCFile(std::FILE* file, std::uint64_t offset);

// File system tests and changes. Paths are byte strings as the programs build them.
bool FileExists(const std::string& path);                        // an existing file (not a folder)
bool DirectoryExists(const std::string& path);                   // an existing folder
int RenameFile(const std::string& from, const std::string& to);  // 0 or I/O error number
// Renames `from` to `to`, replacing an existing `to` in one step (there is no moment
// without a file named `to`): 0 or the I/O error number.
int RenameReplacing(const std::string& from, const std::string& to);
int EraseFile(const std::string& path);  // 0 or I/O error number

}  // namespace platform
