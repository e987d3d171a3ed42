// A file that exists but that a program cannot read, also when the tests run as root: on
// Linux a symbolic link to /proc/self/mem (it opens, and every read from its start fails),
// on Windows a file this process holds open without sharing (every further open fails).
#pragma once

#include <string>

namespace testsupport {

class UnreadableFile {
 public:
  explicit UnreadableFile(const std::string& path);
  ~UnreadableFile();
  UnreadableFile(const UnreadableFile&) = delete;
  UnreadableFile& operator=(const UnreadableFile&) = delete;

  // The run-time error report line that a load of the file gives.
  static std::string ReportLine();

 private:
  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace testsupport
