/*
 * Puts a file at a path where it exists but cannot be read, and removes it when the object ends.
 * ReportLine gives the error text to expect, which differs by platform.
 */
#include "tests/support/unreadable_file.h"

#include <filesystem>
#include <stdexcept>

#include "platform/ioerror.h"
#include "tests/support/process.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace testsupport {

UnreadableFile::UnreadableFile(const std::string& path) : path_(path) {
  std::filesystem::remove(path_);
#ifdef _WIN32
  WriteFileBytes(path_, "~001~\r\nA quote\r\n");
  // Share mode 0 refuses other opens while this handle is held.
  HANDLE h = CreateFileA(path_.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot hold " + path_ + " open");
  handle_ = h;
#else
  // The open succeeds, but reading at address 0 fails because nothing is mapped there.
  std::filesystem::create_symlink("/proc/self/mem", path_);
#endif
}

UnreadableFile::~UnreadableFile() {
#ifdef _WIN32
  // Closed first, since the open handle would block the removal.
  if (handle_ != nullptr) CloseHandle(static_cast<HANDLE>(handle_));
#endif
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::string UnreadableFile::ReportLine() {
#ifdef _WIN32
  // The open fails with a sharing violation.
  return platform::RunTimeErrorText(platform::kAccessDenied);
#else
  return platform::RunTimeErrorText(platform::kDiskReadError);
#endif
}

}  // namespace testsupport
