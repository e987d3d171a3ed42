// moxilend.exe as it lies in bin/, beside its sqlite3.dll: started in a folder with the
// sample quote files and a database, it checks the database without a message, and a
// click on Zeigen shows a sample quote with its numbers. The library is not in the
// program's current folder: it is found beside the program.
#include <gtest/gtest.h>

// Before windows.h, which would rename its CopyFile.
#include "tests/support/process.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"
#include "tests/viewer/e481/app/program_windows.h"
#include "tests/viewer/e481/sqlite/database_files.h"
// windows.h makes CopyFile a macro, which would rename testsupport::CopyFile.
#undef CopyFile

using namespace wintest;
using apptest::WaitForWindow;

namespace {

// The text of a window of another process, through WM_GETTEXT (an edit control keeps its
// text to itself).
std::string WindowText(HWND h) {
  wchar_t text[4096] = {};
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(h, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 10000,
                           &length))
    return {};
  return Utf8(std::wstring(text, length));
}

// A left click at a point of the screen, as the mouse gives it.
void ClickAt(POINT p) {
  SetCursorPos(p.x, p.y);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
}

TEST(MoxilendWithSqlite, ChecksTheDatabaseSilentlyAndZeigenShowsASampleQuote) {
  const std::string problem = DisplayProblem();
  if (!problem.empty()) GTEST_SKIP() << "no display: " << problem;
  const std::string program = testsupport::ToolPath("moxilend");
  ASSERT_TRUE(testsupport::FileExists(
      std::filesystem::path(program).parent_path().append("sqlite3.dll").string()));

  testsupport::TempDir dir;
  for (const auto& entry :
       std::filesystem::directory_iterator(testsupport::SourcePath("examples/zitate")))
    testsupport::CopyFile(entry.path().string(), dir / entry.path().filename().string());
  const std::string database = dir / "dbZitate.s3db";
  sqlitetest::MakeDatabaseFile(database, sqlitetest::Content::kQuoteDatabase);
  const std::string before = testsupport::ReadFileBytes(database);
  const std::vector<std::string> entries = sqlitetest::FolderEntries(dir.path());
  ASSERT_FALSE(testsupport::FileExists(dir / "sqlite3.dll"));

  apptest::ChildProgram child;
  ASSERT_TRUE(child.Start(program, dir.path())) << GetLastError();
  const std::string caption = sizeof(void*) == 8 ? "Pernoval (64)" : "Pernoval";
  HWND main = WaitForWindow(child.Pid(), L"PernovalForm", caption);
  ASSERT_NE(main, nullptr) << "no main window " << caption;

  // Zeigen is the first item of the menu bar, just above the client area. The click
  // counts once the window is the active one; until the quote window shows, it is
  // repeated (a click on a window that is still being activated may be taken for the
  // activation alone). The quote window is modal: a late one takes no second opening.
  for (int waited = 0; GetForegroundWindow() != main && waited < 10000; waited += 50) Sleep(50);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  const POINT zeigen{origin.x + 12, origin.y - GetSystemMetrics(SM_CYMENU) / 2};
  HWND quote = nullptr;
  for (int attempt = 0; attempt < 4 && quote == nullptr; ++attempt) {
    if (IsWindowEnabled(main)) ClickAt(zeigen);
    quote = WaitForWindow(child.Pid(), L"PernovalForm", "Spruch", 5000);
  }
  ASSERT_NE(quote, nullptr) << "Zeigen at " << zeigen.x << "," << zeigen.y
                            << " opened no quote window";
  // A failed check would have shown its message before the menu took the click.
  EXPECT_TRUE(apptest::WindowsOf(child.Pid(), L"#32770", "Information").empty());

  std::string numbers, memo;
  for (HWND c : Children(quote)) {
    const std::string text = WindowText(c);
    int file = 0, number = 0;
    if (ClassName(c) == L"Static" && text.size() == 9 &&
        std::sscanf(text.c_str(), "%3d # %3d", &file, &number) == 2 && file >= 1 && file <= 41 &&
        number >= 1)
      numbers = text;
    if (ClassName(c) == L"Edit") memo = text;
  }
  EXPECT_FALSE(numbers.empty()) << "no label \"NNN # NNN\"";
  EXPECT_FALSE(memo.empty());
  EXPECT_EQ(memo.find("Leider keine bekannt"), std::string::npos) << memo;

  // The quote window closes; the exit question ends the program.
  PostMessageW(quote, WM_CLOSE, 0, 0);
  ASSERT_TRUE(WaitForWindow(child.Pid(), L"PernovalForm", caption) != nullptr);
  for (int waited = 0; IsWindowVisible(quote) && waited < 10000; waited += 50) Sleep(50);
  EXPECT_FALSE(IsWindowVisible(quote));
  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND question = WaitForWindow(child.Pid(), L"#32770", "Warnung");
  ASSERT_NE(question, nullptr);
  Answer(question, IDYES);
  EXPECT_EQ(child.ExitCode(10000), 0);

  EXPECT_EQ(testsupport::ReadFileBytes(database), before);
  EXPECT_EQ(sqlitetest::FolderEntries(dir.path()), entries);
}

}  // namespace
