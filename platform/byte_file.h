// Files of bytes for programs that copy and change other files: opened without buffering
// (the caller buffers itself), read and written in pieces, and copied from one to the
// other in the kernel where the system can.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

// The extension of a program file: ".exe" on Windows, none on Linux.
#ifdef _WIN32
inline constexpr std::string_view kProgramExtension = ".exe";
#else
inline constexpr std::string_view kProgramExtension = "";
#endif

// Copies up to `length` bytes of `from`, from `from_offset` on (fewer where the file ends
// before), to `to` at its position (in the kernel where the system can, else through the
// caller's buffer); both files then stand after the bytes. The number of bytes; a failure
// throws IoError.
std::uint64_t CopyCFile(std::FILE* from, std::uint64_t from_offset, std::uint64_t length,
                        std::FILE* to, void* buffer, std::size_t buffer_size);

class ByteFile {
 public:
  ByteFile() = default;
  ~ByteFile();
  ByteFile(const ByteFile&) = delete;
  ByteFile& operator=(const ByteFile&) = delete;

  // Opens an existing file for reading: 0, or the I/O error number (a folder is no file).
  int OpenRead(const std::string& path);
  // Creates a file for writing, or empties an existing one: 0, or the I/O error number.
  int Create(const std::string& path);
  // Gives the open file the permission bits of the file at `path`, so that a copy of a
  // program still runs: 0, or the I/O error number. Only a plain file is changed (one that
  // is a device keeps its own); nothing to do on Windows.
  int TakeOverPermissions(const std::string& path);
  // Closes the file: 0, or the I/O error number (103 when it is not open).
  int Close();
  bool IsOpen() const { return file_ != nullptr; }

  // Reads up to n bytes: the number read, 0 at the end. A failure throws IoError (100
  // when the system names no error).
  std::size_t Read(void* data, std::size_t n);
  // Writes n bytes. A failure throws IoError (101 when the system names no error).
  void Write(const void* data, std::size_t n);
  // Writes n bytes at `offset`, and goes on writing where it went on before. A failure
  // throws IoError.
  void WriteAt(std::uint64_t offset, const void* data, std::size_t n);
  // Copies the rest of `source`, from its position, to this file at its position (in the
  // kernel where the system can, else through a buffer of the caller's): the number of
  // bytes copied. A failure throws IoError.
  std::uint64_t CopyRestFrom(ByteFile& source, void* buffer, std::size_t buffer_size);
  // The position in the file, and a move to a position (0 or the I/O error number).
  std::uint64_t Position() const;
  int SetPosition(std::uint64_t offset);

 private:
  int Open(const std::string& path, const char* mode);
  std::FILE* file_ = nullptr;
  bool writing_ = false;
};

}  // namespace platform
