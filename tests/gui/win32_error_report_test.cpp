// The default error report on the Win32 widgetset: an I/O error in a menu command, in a
// timer load inside a nested modal window and in a main window's creation gives one
// error dialog (error icon, caption "Fehler", the error's text, OK); the message loop goes
// on and the next command works.
#include <string>

#include "tests/gui/error_report_forms.h"
#include "tests/gui/win32_fixture.h"

using namespace wintest;

namespace {

class Win32ErrorReport : public Win32Gui {
 protected:
  errortest::Driver MakeDriver() {
    errortest::Driver d;
    d.later = [](int ms, std::function<void()> fn) { Later(ms, std::move(fn)); };
    d.pick = [this](errortest::ErrorMain& form, ui::MenuItem& item) {
      MenuCommand(H(form), MenuItemId(H(form), {item.Caption()}));
    };
    d.reportOpen = [] { return FindDialog("Fehler") != nullptr; };
    d.readReport = [](errortest::Report& report) {
      HWND dialog = FindDialog("Fehler");
      for (HWND c : Children(dialog)) {
        if (ClassName(c) != L"Static") continue;
        if ((GetWindowLongW(c, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
          report.icon = true;
        } else {
          report.text = Text(c);
          std::erase(report.text, '\r');  // the line break may come as CR LF
        }
      }
      for (const std::string& b : DialogTexts(dialog, L"Button"))
        report.buttons += (report.buttons.empty() ? "" : " ") + b;
    };
    d.answerReport = [] { Answer(FindDialog("Fehler"), IDOK); };
    // WM_TIMER goes on arriving in the dialog's loop.
    d.timerTicksDuringItsReport = true;
    return d;
  }
};

}  // namespace

TEST_F(Win32ErrorReport, ErrorsOfAMenuCommandAndOfATimerLoadGiveOneReportEachAndTheLoopGoesOn) {
  const errortest::Driver d = MakeDriver();
  errortest::MenuCommandAndTimerScenario(d);
}

TEST_F(Win32ErrorReport, AnErrorOfTheMainWindowsCreationIsReportedAndTheWindowRuns) {
  const errortest::Driver d = MakeDriver();
  errortest::CreationScenario(
      d, [this](errortest::ErrorMain& main) { return IsWindowVisible(H(main)) != FALSE; });
}
