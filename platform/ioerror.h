// I/O error numbers, the run-time error report and the console program runner.
#pragma once

#include <functional>
#include <string>

namespace platform {

// The run-time library's input/output error numbers.
enum IoErrorNumber : int {
  kIoOk = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kDiskReadError = 100,
  kDiskWriteError = 101,
  kFileNotOpen = 103,
  kFileNotOpenForInput = 104,
  kFileNotOpenForOutput = 105,
};

// Thrown by operations whose failure the program does not test itself. The console
// program runner turns it into the one-line report and the exit code of the same number.
// `file` names the file the operation was on, when the thrower knows it.
struct IoError {
  int number;
  std::string file = {};
};

// Thrown to end the program at once with an exit code (after the output is flushed).
struct ProgramExit {
  int code;
};

// Throws IoError for a failed operation's I/O error number (0 passes).
inline void CheckIo(int error) {
  if (error != kIoOk) throw IoError{error};
}

// Maps an operating-system error (an errno value, or on Windows builds a Windows error
// code) to the I/O error number. `writing` picks 101 over 100 for errors that have no
// number of their own.
int IoErrorFromErrno(int err, bool writing);
#ifdef _WIN32
int IoErrorFromWindows(unsigned long err, bool writing);
#endif

// The one-line report for a run-time error, without line end.
std::string RunTimeErrorText(int number);

// Runs a console program's main part: flushes standard output at the end, turns
// IoError into the report (on standard error) with its number as exit code, and
// ProgramExit into its code. Returns the exit code.
int RunConsoleProgram(const std::function<int()>& body);

}  // namespace platform
