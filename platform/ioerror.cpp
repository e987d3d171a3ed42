/*
 * Brings system errors down to one small set of I/O error numbers and turns these into a report
 * line and an exit code. The two mapping functions translate errno values and Windows codes.
 * RunConsoleProgram runs the program's main part, catches the exceptions that carry such numbers,
 * and flushes standard output on each of those ways out before it reports or returns.
 */
#include "platform/ioerror.h"

#include <cerrno>
#include <cstdio>

#include "platform/stdio.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace platform {

int IoErrorFromErrno(int err, bool writing) {
  switch (err) {
    case 0:
      return kIoOk;
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case EBUSY:
      return kAccessDenied;
    case EBADF:
      return kInvalidHandle;
    default:
      // Errors without a number of their own depend on the direction: a full disk (ENOSPC) gives
      // 101 when writing.
      return writing ? kDiskWriteError : kDiskReadError;
  }
}

#ifdef _WIN32
// Follows the same grouping as IoErrorFromErrno, so that a failure gets the same number on both
// systems; sharing and lock violations count as access denied.
int IoErrorFromWindows(unsigned long err, bool writing) {
  switch (err) {
    case ERROR_SUCCESS:
      return kIoOk;
    case ERROR_FILE_NOT_FOUND:
      return kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
      return kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
      return kAccessDenied;
    case ERROR_INVALID_HANDLE:
      return kInvalidHandle;
    default:
      return writing ? kDiskWriteError : kDiskReadError;
  }
}
#endif

// A number without a text of its own still gives a full line: 7 becomes "Runtime error 7
// (input/output error)".
std::string RunTimeErrorText(int number) {
  const char* what = "";
  switch (number) {
    case kFileNotFound:
      what = "file not found";
      break;
    case kPathNotFound:
      what = "path not found";
      break;
    case kTooManyOpenFiles:
      what = "too many open files";
      break;
    case kAccessDenied:
      what = "file access denied";
      break;
    case kInvalidHandle:
      what = "invalid file handle";
      break;
    case kDiskReadError:
      what = "disk read error";
      break;
    case kDiskWriteError:
      what = "disk write error";
      break;
    case kFileNotOpen:
      what = "file not open";
      break;
    case kFileNotOpenForInput:
      what = "file not open for input";
      break;
    case kFileNotOpenForOutput:
      what = "file not open for output";
      break;
    default:
      what = "input/output error";
      break;
  }
  return "Runtime error " + std::to_string(number) + " (" + what + ")";
}

static int Report(int number) {
#ifdef _WIN32
  // The report carries its own CR LF; text mode would make it CR CR LF.
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::string line = RunTimeErrorText(number) + "\r\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
  // Handed back so that the caller can return it directly as the exit code.
  return number;
}

// Only ProgramExit and IoError are caught; other exceptions pass through to the caller.
int RunConsoleProgram(const std::function<int()>& body) {
  int code = 0;
  try {
    code = body();
  } catch (const ProgramExit& e) {
    // Goes on to the flush below, like a normal return.
    code = e.code;
  } catch (const IoError& e) {
    // What was written before the failure still reaches standard output when it can.
    try {
      StdOutFlush();
    } catch (const IoError&) {
      StdOutDiscard();
    }
    // The first failure is the one reported, even when the flush after it failed as well.
    return Report(e.number);
  }
  // Output may fail only now, when it is flushed. A body that returned 0 then still ends with the
  // report and, for a disk write error, exit code 101.
  try {
    StdOutFlush();
  } catch (const IoError& e) {
    StdOutDiscard();
    return Report(e.number);
  }
  return code;
}

}  // namespace platform
