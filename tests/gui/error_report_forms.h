// The windows of the error report tests on the real widgetsets: a main window whose
// menu command Zeigen fails with an I/O error, whose command Quote opens a modal window
// whose timer load fails once, and whose command Autor works; and a main window whose
// creation fails.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/ioerror.h"
#include "ui/ui.h"

namespace errortest {

inline const platform::IoError kZeigenError{platform::kAccessDenied, "zitate.007"};
inline const platform::IoError kTimerError{platform::kDiskReadError, "zitate.008"};
inline const platform::IoError kStartError{platform::kDiskReadError, "zitate.009"};

// The dialog texts the errors give.
inline std::string ReportText(const platform::IoError& e) {
  return platform::RunTimeErrorText(e.number) + "\n" + e.file;
}

// The modal window of Quote: its timer ticks every 50 ms; from the second tick on its load
// fails until the test clears `failing` (the ticks go on while the report is open).
class TickWindow : public ui::Form {
 public:
  TickWindow() {
    SetBounds(200, 150, 300, 120);
    SetCaption("Ticks");
    Timer1.SetEnabled(false);
    Timer1.SetInterval(50);
    Timer1.OnTimer = [this](ui::Component&) {
      ++ticks;
      if (ticks >= 2 && failing) throw kTimerError;
      ++loaded;
    };
    OnShow = [this](ui::Component&) { Timer1.SetEnabled(true); };
    OnClose = [this](ui::Component&, ui::CloseAction&) { Timer1.SetEnabled(false); };
  }

  ui::Timer Timer1;
  bool failing = true;
  int ticks = 0;
  int loaded = 0;  // ticks whose load worked
};

class ErrorMain : public ui::Form {
 public:
  explicit ErrorMain(bool failingCreation = false) {
    SetBounds(100, 100, 400, 250);
    SetCaption("Fehlertest");
    miZeigen.SetCaption("Zeigen");
    miQuote.SetCaption("Quote");
    miAutor.SetCaption("Autor");
    MainMenu1.Add(miZeigen);
    MainMenu1.Add(miQuote);
    MainMenu1.Add(miAutor);
    SetMenu(&MainMenu1);
    miZeigen.OnClick = [this](ui::Component&) {
      ++zeigen;
      throw kZeigenError;
    };
    miQuote.OnClick = [this](ui::Component&) {
      ticks.ShowModal();
      ++quoteDone;
    };
    miAutor.OnClick = [this](ui::Component&) { ++autor; };
    if (failingCreation) ui::RunHandler([] { throw kStartError; });
  }

  ui::MainMenu MainMenu1;
  ui::MenuItem miZeigen, miQuote, miAutor;
  TickWindow ticks;
  int zeigen = 0, quoteDone = 0, autor = 0;
};

}  // namespace errortest
