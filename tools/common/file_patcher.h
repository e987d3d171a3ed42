// FilePatcher: changes a few bytes inside another program's program file. The program
// file is copied block by block into a temporary copy; the caller searches each block and
// reads or overwrites its bytes before the block is written; at the end the copy takes the
// place of the program file and the previous program file is kept as the backup. In
// read-only mode the program file is only read.
//
// The module keeps its state in module variables: one patcher at a time.
//
// Calling order: set ReadOnly; OpenPatchFiles(name, 1); unless ReadOnly,
// OpenPatchFiles(name, 2); then ReadBlock, and while not AtEndOfInput search and change the
// block and (unless ReadOnly) WriteBlock, until AtEndOfInput; then ClosePatchFiles(0) and
// ReplaceOriginal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/byte_file.h"

namespace tools::patcher {

// The extension of a program file: name + ".exe" on Windows, the name alone on Linux.
inline constexpr std::string_view kProgramExtension = platform::kProgramExtension;
inline constexpr std::string_view kCopyExtension = ".tmp";
inline constexpr std::string_view kBackupExtension = ".bak";

inline constexpr std::uint16_t kBlockSize = 32768;

// What OpenPatchFiles and ClosePatchFiles handle.
inline constexpr std::uint8_t kBothFiles = 0;
inline constexpr std::uint8_t kProgramFile = 1;
inline constexpr std::uint8_t kCopyFile = 2;

// Module state.
extern std::string BaseName;        // program name without extension; "TEST" at start
extern unsigned char* BlockBuffer;  // the current block, kBlockSize bytes; position p is [p - 1]
extern std::uint16_t ReadCount;     // bytes placed in BlockBuffer by the last ReadBlock
extern std::uint16_t WriteCount;    // bytes written by the last WriteBlock
extern bool PatternFound;           // whether the last FindPattern found its pattern
extern bool ReadOnly;               // read-only mode; set before OpenPatchFiles

// Module initialisation: PatternFound and ReadOnly false.
void FilePatcherInit();

// The file names made from the base name.
std::string ProgramFileName();
std::string CopyFileName();
std::string BackupFileName();

// Opens the program file for reading (what 0 or 1) and, unless ReadOnly, creates the copy
// (what 0 or 2; an existing copy is emptied). On Linux the copy gets the permissions of
// the program file. Returns 0 or the I/O error number of the failed open.
std::uint16_t OpenPatchFiles(std::string_view name, std::uint8_t what);

// Closes the program file (what 0 or 1) and, unless ReadOnly, the copy (what 0 or 2).
// Returns 0 or the I/O error number of the failed close. The copy's last blocks are
// written first; a failure there is a failed block write and throws platform::IoError.
std::uint16_t ClosePatchFiles(std::uint8_t what);

// Reads up to 32768 bytes into BlockBuffer; ReadCount := the number read (0 once the
// program file is exhausted). A read failure throws platform::IoError.
std::uint16_t ReadBlock();

// Writes BlockBuffer positions 1 to ReadCount to the copy (nothing in read-only mode);
// WriteCount := the number written. The block is in the copy when WriteBlock returns; a
// failure to write it throws platform::IoError.
std::uint16_t WriteBlock();

// True when the last ReadBlock read nothing.
bool AtEndOfInput();

// Searches BlockBuffer positions 1 to count (never beyond ReadCount) for the first
// occurrence of the pattern that lies wholly inside them. PatternFound tells whether one
// was found; the result is the position of the first byte after it (count + 1 when the
// occurrence ends on the last byte searched; the caller checks that against ReadCount
// before it reads further), or 0 when there is none.
std::uint16_t FindPattern(std::uint16_t count, std::string_view pattern);

// The bytes of BlockBuffer at positions from to to; empty when to < from. Only positions
// 1 to ReadCount are ever read: the part of the range outside them is left out.
std::string GetBufferText(std::uint16_t from, std::uint16_t to);

// Puts the bytes of the text into BlockBuffer positions from to to, as far as the text
// reaches; positions outside 1 to ReadCount are never written.
void PutBufferText(std::string_view text, std::uint16_t from, std::uint16_t to);

// After ClosePatchFiles: removes an existing backup (one that opens for reading; any
// other stays, and the first rename fails), renames the program file to the
// backup and the copy to the program file. Nothing in read-only mode. A failure of any
// step throws platform::IoError.
void ReplaceOriginal();

}  // namespace tools::patcher
