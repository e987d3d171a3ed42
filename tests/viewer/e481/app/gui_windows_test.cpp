// The main window and the quote window on the real Win32 widgetset, in this process:
// the database check's failure path with native message boxes and menu states, and an
// opening of the quote window from Zeigen, advanced by timer messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"
#include "tests/support/process.h"
#include "tests/viewer/e481/app/app_support.h"
#include "tests/viewer/e481/app/win32_app_test.h"
#include "ui/ui.h"
#include "ui/win32/win32_widgetset.h"
#include "viewer/e481/moxilend_main.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"

using namespace wintest;

namespace apptest {
namespace {

constexpr int kQuotesPerFile = 12;

class MoxilendWin32 : public Win32AppTest {
 protected:
  void SetUp() override {
    Win32AppTest::SetUp();
    if (IsSkipped()) return;
    for (int n = 1; n <= 3; ++n) {
      char name[16];
      std::snprintf(name, sizeof name, "zitate.%03d", n);
      testsupport::WriteFileBytes(dir_ / name, QuoteFileBody(n, kQuotesPerFile));
    }
    services_.param2 = dir_ / "dbZitate.s3db";  // not there
    viewer::LocatorOptions options;
    options.services = &services_;
    options.database = &database_;
    options.path_delim = testsupport::PathDelim();
    store_ = std::make_unique<viewer::TPernoval>(options);
    store_->QuoteFolder = dir_.path();
    viewer::QuoteServer = store_.get();
  }

  void TearDown() override {
    Win32AppTest::TearDown();
    store_.reset();
  }

  // One tick of every timer of the widgetset, as the system's timer messages bring them.
  void TimerTick() {
    for (UINT_PTR id = 1; id < 256; ++id) PostMessageW(ws_->MessageWindow(), WM_TIMER, id, 0);
    Pump(30);
  }

  testsupport::TempDir dir_;
  TestLocatorServices services_;
  viewer::TZitateDB database_;
  std::unique_ptr<viewer::TPernoval> store_;
};

TEST_F(MoxilendWin32, AFailedCheckShowsOneMessageThenTheQuoteCommandsAreGrey) {
  CreateWindows();
  viewer::TForm1& f = *viewer::Form1;
  std::vector<std::string> failures;
  AnswerEvery("Information", failures);
  f.Show();
  Pump(1500);
  EXPECT_EQ(failures, std::vector<std::string>{"Datenbank Fehler???  Disable Menü"});
  EXPECT_EQ(Text(H(f)), sizeof(void*) == 8 ? "Pernoval (64)" : "Pernoval");
  EXPECT_FALSE(MenuItemEnabled(H(f), {"Zeigen"}));
  EXPECT_FALSE(MenuItemEnabled(H(f), {"Nochmals"}));
  EXPECT_FALSE(MenuItemEnabled(H(f), {"Parameter"}));
  EXPECT_TRUE(MenuItemEnabled(H(f), {"Autor"}));
  EXPECT_TRUE(MenuItemEnabled(H(f), {"Ende"}));
  EXPECT_TRUE(Enabled(H(f)));
  EXPECT_EQ(GetActiveWindow(), H(f));

  // A disabled command does nothing.
  MenuCommand(H(f), MenuItemId(H(f), {"Zeigen"}));
  Pump(300);
  EXPECT_FALSE(Visible(H(*viewer::Form2)));

  // Autor still works; the activation after it checks again: one message more.
  std::vector<std::string> about;
  AnswerEvery("Autor", about);
  failures.clear();
  MenuCommand(H(f), MenuItemId(H(f), {"Autor"}));
  Pump(1500);
  ASSERT_FALSE(about.empty());
  EXPECT_EQ(about[0].rfind("Pernoval   Sprücheprogramm   V 4.81 ", 0), 0u) << about[0];
  EXPECT_EQ(failures, std::vector<std::string>{"Datenbank Fehler???  Disable Menü"});

  // Ende asks; Yes closes the window.
  Await([] { return FindDialog("Warnung") != nullptr; },
        [] { Answer(FindDialog("Warnung"), IDYES); });
  failures.clear();
  MenuCommand(H(f), MenuItemId(H(f), {"Ende"}));
  Pump(800);
  EXPECT_FALSE(Visible(H(f)));
  EXPECT_TRUE(failures.empty());
}

TEST_F(MoxilendWin32, ZeigenOpensTheQuoteWindowThatTimerTicksMoveOn) {
  // No sqlite3.dll lies beside this test program: the database counts as open, as after a
  // successful check (the check with the library: tests/viewer/e481/sqlite/).
  store_->DatabaseOpen = true;
  CreateWindows();
  viewer::TForm1& f = *viewer::Form1;
  viewer::TForm2& q = *viewer::Form2;
  // Quote 5 of file 2 first, then every load one further.
  store_->ChosenFile = 2;
  store_->LoadQuote(false);
  store_->ChosenQuote = 4;
  store_->SequenceStep = 1;
  f.Show();
  Pump(200);

  struct Seen {
    std::string numbers, countdown, memo, button;
    Box button_box, label1_box, label3_box;
    Box form;
  };
  std::vector<Seen> seen;
  auto look = [&] {
    seen.push_back({Text(H(q.Label1)), Text(H(q.Label3)), Text(H(q.Memo1)), Text(H(q.Button1)),
                    ChildBox(H(q.Button1)), ChildBox(H(q.Label1)), ChildBox(H(q.Label3)),
                    FormBox(H(q))});
  };
  bool owner_disabled = false;
  Await([&] { return Visible(H(q)); },
        [&] {
          // Only the posted timer messages move the window on.
          q.Timer1.SetInterval(600000);
          owner_disabled = !Enabled(H(f));
          look();
          TimerTick();
          look();
          for (int i = 0; i < 4; ++i) TimerTick();
          look();
          Click(H(q.Button1));  // pause
          Pump(50);
          TimerTick();
          look();
          Key(VK_ESCAPE);
        });
  MenuCommand(H(f), MenuItemId(H(f), {"Zeigen"}));
  Pump(1500);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_TRUE(owner_disabled);
  EXPECT_EQ(seen[0].numbers, "002 # 005");
  EXPECT_EQ(seen[0].countdown, "01/10 # 05");
  EXPECT_EQ(seen[0].memo, QuoteTextOf(2, 5));
  EXPECT_EQ(seen[0].button, "Halt");
  EXPECT_EQ(seen[1].countdown, "01/10 # 04");
  EXPECT_EQ(seen[1].numbers, "002 # 005");
  EXPECT_EQ(seen[2].countdown, "02/10 # 05");
  EXPECT_EQ(seen[2].numbers, "002 # 006");
  EXPECT_EQ(seen[2].memo, QuoteTextOf(2, 6));
  EXPECT_EQ(seen[3].countdown, "02/10 # 05");
  EXPECT_EQ(seen[3].button, "Weiter");
  // The bottom row of the design size: 920 x 452.
  const Seen& s = seen[0];
  EXPECT_EQ(s.form.width, 920);
  EXPECT_EQ(s.form.height, 452);
  EXPECT_EQ(s.button_box, (Box{920 / 2 - 33, 452 - 57, 66, 32}));
  EXPECT_EQ(s.label1_box.top, 452 - 57);
  EXPECT_EQ(s.label1_box.left + s.label1_box.width, 920 - 50);
  EXPECT_EQ(s.label3_box.top, 452 - 57);
  EXPECT_EQ(s.label3_box.left, 50);
  // Closed by Esc; the main window is usable again and Nochmals shows the last quote.
  EXPECT_FALSE(Visible(H(q)));
  EXPECT_TRUE(Enabled(H(f)));
  EXPECT_EQ(store_->QuoteNumber, 6);

  std::string again;
  Await([&] { return Visible(H(q)); },
        [&] {
          again = Text(H(q.Label1));
          Key(VK_ESCAPE);
        });
  MenuCommand(H(f), MenuItemId(H(f), {"Nochmals"}));
  Pump(1000);
  EXPECT_EQ(again, "002 # 006");
}

TEST_F(MoxilendWin32, CtrlCCopiesAndAnArrowKeyMovesOnInTheRealWindow) {
  store_->DatabaseOpen = true;
  CreateWindows();
  viewer::TForm2& q = *viewer::Form2;
  store_->ChosenFile = 1;
  store_->LoadQuote(false);
  store_->ChosenQuote = 1;
  store_->SequenceStep = 1;
  SetClipboardText(L"vorher");
  std::wstring copied;
  bool paused_after_copy = true;
  std::string numbers_after_arrow, countdown_after_arrow, memo_after_arrow;
  Await([&] { return Visible(H(q)); },
        [&] {
          q.Timer1.SetInterval(600000);
          q.Memo1.SetSelection(0, 5);
          KeyDown(VK_CONTROL, kCtrl);
          Key('C', kCtrl);
          KeyUp(VK_CONTROL);
          Pump(50);
          copied = ClipboardText();
          paused_after_copy = q.Paused;
          Key(VK_RIGHT);
          TimerTick();
          numbers_after_arrow = Text(H(q.Label1));
          countdown_after_arrow = Text(H(q.Label3));
          memo_after_arrow = Text(H(q.Memo1));
          Key(VK_ESCAPE);
        });
  viewer::ShowQuoteWindow(QuoteTextOf(1, 1), 1, 1);
  EXPECT_EQ(copied, L"Datei");
  EXPECT_FALSE(paused_after_copy);
  EXPECT_EQ(numbers_after_arrow, "001 # 002");
  EXPECT_EQ(countdown_after_arrow, "02/10 # 05");
  EXPECT_EQ(memo_after_arrow, QuoteTextOf(1, 2));
  EXPECT_FALSE(Visible(H(q)));
}

TEST_F(MoxilendWin32, TheQuoteWindowKeepsItsMinimumSizeWhenTheUserShrinksIt) {
  store_->DatabaseOpen = true;
  CreateWindows();
  viewer::TForm2& q = *viewer::Form2;
  Box after;
  int memo_width = 0;
  Await([&] { return Visible(H(q)); },
        [&] {
          ResizeClient(H(q), 300, 200);
          Pump(200);
          after = FormBox(H(q));
          memo_width = ChildBox(H(q.Memo1)).width;
          Key(VK_ESCAPE);
        });
  viewer::ShowQuoteWindow(QuoteTextOf(1, 1), 1, 1);
  EXPECT_EQ(after.width, 400);
  EXPECT_EQ(after.height, 447);
  EXPECT_EQ(memo_width, 350);
}

}  // namespace
}  // namespace apptest
