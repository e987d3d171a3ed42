// The default error report on the Win32 widgetset: an I/O error in a menu command, in a
// timer load inside a nested modal window and in a main window's creation gives one
// error dialog (error icon, caption "Fehler", the error's text, OK); the message loop goes
// on and the next command works.
#include <memory>
#include <string>
#include <vector>

#include "tests/gui/error_report_forms.h"
#include "tests/gui/win32_fixture.h"

using namespace wintest;
using errortest::ErrorMain;

namespace {

constexpr int kBoundMs = 20000;  // how long a step may wait for what it needs

struct Report {
  int count = 0;
  std::vector<std::string> texts, buttons;
  bool icon = false;
};

// Answers the next error dialog with OK once it is open (and `ready` holds), records it,
// runs `before` and then answers it, then runs next.
void AnswerReport(
    Report& report, std::function<void()> next, std::function<bool()> ready = [] { return true; },
    std::function<void()> before = nullptr) {
  When([ready] { return FindDialog("Fehler") != nullptr && ready(); },
       [&report, next, before] {
         HWND d = FindDialog("Fehler");
         ++report.count;
         for (HWND c : Children(d)) {
           if (ClassName(c) != L"Static") continue;
           if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
             report.icon = true;
           else
             report.texts.push_back(Text(c));
         }
         report.buttons = DialogTexts(d, L"Button");
         if (before) before();
         Answer(d, IDOK);
         if (next) next();
       },
       kBoundMs);
}

// The texts of a dialog may carry the line break as CR LF.
std::string WithoutCr(std::string s) {
  std::erase(s, '\r');
  return s;
}

}  // namespace

TEST_F(Win32Gui, ErrorsOfAMenuCommandAndOfATimerLoadGiveOneReportEachAndTheLoopGoesOn) {
  ErrorMain& main = ui::Application().CreateForm<ErrorMain>();
  const HWND h = H(main);
  Report zeigen, timer;
  auto guard = std::make_shared<bool>(false);
  // Ends the run when a step never came (the test fails instead of hanging).
  Later(4 * kBoundMs, [guard] {
    if (*guard) return;
    ADD_FAILURE() << "the steps did not finish";
    ui::Application().Terminate();
  });
  bool closedByTest = false;
  Later(50, [&] {
    AnswerReport(zeigen, [&] {
      MenuCommand(h, MenuItemId(h, {"Autor"}));
      When([&] { return main.autor == 1; },
           [&] {
             // Quote: the window's timer load fails; three more ticks fail while the report is open
             // and add no dialog;
             // the window stays and ticks on.
             AnswerReport(
                 timer,
                 [&] {
                   When([&] { return main.ticks.loaded >= 3; },
                        [&] {
                          EXPECT_TRUE(main.ticks.Visible());
                          EXPECT_EQ(FindDialog("Fehler"), nullptr);
                          main.ticks.Close();
                          When([&] { return main.quoteDone == 1; },
                               [&] {
                                 closedByTest = true;
                                 *guard = true;
                                 main.Close();
                               },
                               kBoundMs);
                        },
                        kBoundMs);
                 },
                 [&] { return main.ticks.ticks >= 5; }, [&] { main.ticks.failing = false; });
             MenuCommand(h, MenuItemId(h, {"Quote"}));
           },
           kBoundMs);
    });
    MenuCommand(h, MenuItemId(h, {"Zeigen"}));
  });
  ui::Application().Run();
  EXPECT_TRUE(closedByTest);
  EXPECT_EQ(main.zeigen, 1);
  EXPECT_EQ(main.autor, 1);
  EXPECT_EQ(main.quoteDone, 1);
  for (const Report* r : {&zeigen, &timer}) {
    EXPECT_EQ(r->count, 1);
    EXPECT_TRUE(r->icon);
    EXPECT_EQ(r->buttons, std::vector<std::string>{"OK"});
  }
  ASSERT_FALSE(zeigen.texts.empty());
  EXPECT_EQ(WithoutCr(zeigen.texts.back()), errortest::ReportText(errortest::kZeigenError));
  ASSERT_FALSE(timer.texts.empty());
  EXPECT_EQ(WithoutCr(timer.texts.back()), errortest::ReportText(errortest::kTimerError));
}

TEST_F(Win32Gui, AnErrorOfTheMainWindowsCreationIsReportedAndTheWindowRuns) {
  Report start;
  AnswerReport(start, nullptr);
  ErrorMain& main = ui::Application().CreateForm<ErrorMain>(true);
  EXPECT_EQ(start.count, 1);
  ASSERT_FALSE(start.texts.empty());
  EXPECT_EQ(WithoutCr(start.texts.back()), errortest::ReportText(errortest::kStartError));
  const HWND h = H(main);
  auto guard = std::make_shared<bool>(false);
  Later(2 * kBoundMs, [guard] {
    if (*guard) return;
    ADD_FAILURE() << "the steps did not finish";
    ui::Application().Terminate();
  });
  Later(50, [&] {
    EXPECT_TRUE(IsWindowVisible(h));
    MenuCommand(h, MenuItemId(h, {"Autor"}));
    When([&] { return main.autor == 1; },
         [&] {
           *guard = true;
           main.Close();
         },
         kBoundMs);
  });
  ui::Application().Run();
  EXPECT_EQ(main.autor, 1);
  EXPECT_EQ(start.count, 1);
}
