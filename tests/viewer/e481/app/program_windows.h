// A program started by a test (moxilend.exe) as a process of its own, and its windows,
// found by class and caption with a bounded wait.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"

namespace apptest {

struct WindowSearch {
  DWORD pid;
  const wchar_t* cls;
  std::wstring caption;
  std::vector<HWND> found;
};

inline BOOL CALLBACK CollectWindow(HWND h, LPARAM p) {
  auto& s = *reinterpret_cast<WindowSearch*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  if (owner == s.pid && wintest::ClassName(h) == s.cls && s.caption == text) s.found.push_back(h);
  return TRUE;
}

// The top-level windows of a process with a window class and caption.
inline std::vector<HWND> WindowsOf(DWORD pid, const wchar_t* cls, const std::string& caption) {
  WindowSearch search{pid, cls, wintest::Wide(caption), {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits up to timeout_ms for a visible window of the process; nullptr when none came.
inline HWND WaitForWindow(DWORD pid, const wchar_t* cls, const std::string& caption,
                          int timeout_ms = 10000) {
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    for (HWND h : WindowsOf(pid, cls, caption))
      if (IsWindowVisible(h)) return h;
    Sleep(50);
  }
  return nullptr;
}

// A child process, ended when it still runs at the end of the test.
class ChildProgram {
 public:
  ChildProgram() = default;
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;
  ~ChildProgram() {
    if (info_.hProcess == nullptr) return;
    if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 1);
    CloseHandle(info_.hProcess);
    CloseHandle(info_.hThread);
  }

  // Starts `program` with the parameters `args` (as written on a command line) in the
  // folder `cwd`; false (GetLastError tells why) when it could not start.
  bool Start(const std::string& program, const std::string& cwd, const std::string& args = {}) {
    std::wstring command = L"\"" + wintest::Wide(program) + L"\"";
    if (!args.empty()) command += L" " + wintest::Wide(args);
    std::wstring folder = wintest::Wide(cwd);
    STARTUPINFOW si{};
    si.cb = sizeof si;
    return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.c_str(), &si, &info_) != 0;
  }

  // Waits up to timeout_ms for the end of the process: its exit code, or -1 when it still
  // runs.
  long ExitCode(int timeout_ms) const {
    if (WaitForSingleObject(info_.hProcess, timeout_ms) != WAIT_OBJECT_0) return -1;
    DWORD code = 1;
    GetExitCodeProcess(info_.hProcess, &code);
    return static_cast<long>(code);
  }

  DWORD Pid() const { return info_.dwProcessId; }
  HANDLE Handle() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
};

}  // namespace apptest
