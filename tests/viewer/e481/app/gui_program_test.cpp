// moxilend.exe as a program: started in a folder with the sample quote files and without
// a database, it shows the database failure message once, takes input again, checks
// again after the exit question is answered No, and ends through the exit question.
#include <gtest/gtest.h>

// Before windows.h, which would rename its CopyFile.
#include "tests/support/process.h"

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"
#include "tests/viewer/e481/app/program_windows.h"
// windows.h makes CopyFile a macro, which would rename testsupport::CopyFile.
#undef CopyFile

using namespace wintest;
using apptest::WaitForWindow;

namespace {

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

  void Start() { ASSERT_TRUE(child_.Start(program_, dir_.path())) << GetLastError(); }

  DWORD Pid() const { return child_.Pid(); }

  testsupport::TempDir dir_;
  std::string program_;
  apptest::ChildProgram child_;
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

  // The close box: the exit question; No keeps the program running, and the activation
  // that follows checks again: the failure message once more. Yes ends it.
  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND question = WaitForWindow(Pid(), L"#32770", "Warnung");
  ASSERT_NE(question, nullptr);
  texts.clear();
  for (const std::string& t : DialogTexts(question, L"Static"))
    if (!t.empty()) texts.push_back(t);
  EXPECT_EQ(texts, std::vector<std::string>{"Programm beenden?"});
  Answer(question, IDNO);
  EXPECT_EQ(WaitForSingleObject(child_.Handle(), 1000), static_cast<DWORD>(WAIT_TIMEOUT));
  message = WaitForWindow(Pid(), L"#32770", "Information");
  ASSERT_NE(message, nullptr) << "no new check after No";
  Answer(message, IDOK);
  Sleep(1500);
  EXPECT_EQ(WaitForWindow(Pid(), L"#32770", "Information", 0), nullptr);

  PostMessageW(main, WM_CLOSE, 0, 0);
  question = WaitForWindow(Pid(), L"#32770", "Warnung");
  ASSERT_NE(question, nullptr);
  Answer(question, IDYES);
  EXPECT_EQ(child_.ExitCode(10000), 0);
}

}  // namespace
