// moxilend.exe as a program: started in a folder with the sample quote files and without
// a database, it shows the database failure message once, takes input again and ends
// through the exit question.
#include <gtest/gtest.h>

// Before windows.h, which would rename its CopyFile.
#include "tests/support/process.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"
// windows.h makes CopyFile a macro, which would rename testsupport::CopyFile.
#undef CopyFile

using namespace wintest;

namespace {

struct WindowSearch {
  DWORD pid;
  const wchar_t* cls;
  std::wstring caption;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND h, LPARAM p) {
  auto& s = *reinterpret_cast<WindowSearch*>(p);
  DWORD owner = 0;
  GetWindowThreadProcessId(h, &owner);
  wchar_t text[256] = {};
  GetWindowTextW(h, text, 256);
  if (owner == s.pid && ClassName(h) == s.cls && s.caption == text) s.found.push_back(h);
  return TRUE;
}

// The top-level windows of a process with a window class and caption.
std::vector<HWND> WindowsOf(DWORD pid, const wchar_t* cls, const std::string& caption) {
  WindowSearch search{pid, cls, Wide(caption), {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits up to timeout_ms for a visible window of the process; nullptr when none came.
HWND WaitForWindow(DWORD pid, const wchar_t* cls, const std::string& caption,
                   int timeout_ms = 10000) {
  for (int waited = 0; waited <= timeout_ms; waited += 50) {
    for (HWND h : WindowsOf(pid, cls, caption))
      if (IsWindowVisible(h)) return h;
    Sleep(50);
  }
  return nullptr;
}

class MoxilendProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string problem = DisplayProblem();
    if (!problem.empty()) GTEST_SKIP() << "no display: " << problem;
    const std::string source = testsupport::SourcePath("examples/zitate");
    for (const auto& entry : std::filesystem::directory_iterator(source))
      testsupport::CopyFile(entry.path().string(), dir_ / entry.path().filename().string());
    program_ = dir_ / "moxilend.exe";
    testsupport::CopyFile(testsupport::ToolPath("moxilend"), program_);
  }

  void TearDown() override {
    if (process_.hProcess != nullptr) {
      if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT)
        TerminateProcess(process_.hProcess, 1);
      CloseHandle(process_.hProcess);
      CloseHandle(process_.hThread);
    }
  }

  void Start() {
    std::wstring command = L"\"" + Wide(program_) + L"\"";
    std::wstring cwd = Wide(dir_.path());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               cwd.c_str(), &si, &process_))
        << GetLastError();
  }

  DWORD Pid() const { return process_.dwProcessId; }

  testsupport::TempDir dir_;
  std::string program_;
  PROCESS_INFORMATION process_{};
};

TEST_F(MoxilendProgram, WithoutADatabaseItShowsTheFailureOnceAndEndsByTheExitQuestion) {
  Start();
  const std::string caption = sizeof(void*) == 8 ? "Pernoval (64)" : "Pernoval";
  HWND message = WaitForWindow(Pid(), L"#32770", "Information");
  ASSERT_NE(message, nullptr) << "no failure message";
  std::vector<std::string> texts;
  for (const std::string& t : DialogTexts(message, L"Static"))
    if (!t.empty()) texts.push_back(t);
  EXPECT_EQ(texts, std::vector<std::string>{"Datenbank Fehler???  Disable Menü"});
  HWND main = WaitForWindow(Pid(), L"PernovalForm", caption);
  ASSERT_NE(main, nullptr) << "no main window " << caption;
  EXPECT_FALSE(IsWindowEnabled(main));  // the message is modal

  Answer(message, IDOK);
  // The message does not come back by itself, and the main window takes input again.
  Sleep(1500);
  EXPECT_EQ(WaitForWindow(Pid(), L"#32770", "Information", 0), nullptr);
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_TRUE(IsWindowVisible(main));
  // Wine gives no menu states of another process's windows; the grey items are tested in
  // process (gui_windows_test.cpp).

  // The close box: the exit question; No keeps the program running, Yes ends it.
  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND question = WaitForWindow(Pid(), L"#32770", "Warnung");
  ASSERT_NE(question, nullptr);
  texts.clear();
  for (const std::string& t : DialogTexts(question, L"Static"))
    if (!t.empty()) texts.push_back(t);
  EXPECT_EQ(texts, std::vector<std::string>{"Programm beenden?"});
  Answer(question, IDNO);
  EXPECT_EQ(WaitForSingleObject(process_.hProcess, 1000), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(WaitForWindow(Pid(), L"#32770", "Information", 0), nullptr);

  PostMessageW(main, WM_CLOSE, 0, 0);
  question = WaitForWindow(Pid(), L"#32770", "Warnung");
  ASSERT_NE(question, nullptr);
  Answer(question, IDYES);
  ASSERT_EQ(WaitForSingleObject(process_.hProcess, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 1;
  GetExitCodeProcess(process_.hProcess, &code);
  EXPECT_EQ(code, 0u);
}

}  // namespace
