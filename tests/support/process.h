// Test support for the process-level suites: start a program as a child process in a
// given folder, with a changed environment and given standard input, and collect its
// standard output and error byte for byte and its exit code. The same code serves the
// Linux builds and the Windows builds under Wine.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct RunOptions {
  std::string cwd;  // empty: the test's own current folder
  // Environment changes: a value sets the variable, nullopt removes it (every spelling
  // of the name on Windows, where names are matched in any case).
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  std::string stdin_data;     // standard input (a file of these bytes)
  std::string stdout_path;    // empty: collect into RunResult::out; else the child's
                              // standard output goes to this file (e.g. /dev/full)
  bool unprivileged = false;  // Linux, when run as root: the child drops to the user
                              // nobody, so that file permissions apply to it
};

struct RunResult {
  int exit_code = -1;
  std::string out;
  std::string err;
};

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const RunOptions& options = {});

// The built program <bin>/<name> (with ".exe" on Windows).
std::string ToolPath(const std::string& name);
// A path inside the source tree, e.g. SourcePath("examples/zitate").
std::string SourcePath(const std::string& relative);
// The file-name extension of programs on this build ("" or ".exe").
std::string ExeSuffix();
// The separator that the programs append to a folder.
char PathDelim();

// A fresh empty folder, removed with everything in it at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  // path() + separator + name
  std::string operator/(const std::string& name) const;

 private:
  std::string path_;
};

std::string ReadFileBytes(const std::string& path);  // empty when missing
bool FileExists(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
void CopyFile(const std::string& from, const std::string& to);

// True when running as root on Linux (permission bits do not stop the process).
bool RunningAsRoot();
// Whether the tests run under Wine (Windows builds).
bool IsWindowsBuild();

}  // namespace testsupport
