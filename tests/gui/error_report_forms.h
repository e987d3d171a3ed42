// The windows of the error report tests on the real widgetsets: a main window whose
// menu command Zeigen fails with an I/O error, whose command Quote opens a modal window
// whose timer load fails once, and whose command Autor works; and a main window whose
// creation fails.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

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

// What an error dialog showed.
struct Report {
  int count = 0;  // how many were answered
  std::string text, buttons;
  bool icon = false;
};

// The steps a widgetset's test driver takes for the scenarios below.
struct Driver {
  // Runs fn, ms milliseconds from now, from whatever message loop runs.
  std::function<void(int ms, std::function<void()> fn)> later;
  // The user picks a menu item of a form.
  std::function<void(ErrorMain& form, ui::MenuItem& item)> pick;
  // Whether an error dialog is open; what it shows; answering it with OK.
  std::function<bool()> reportOpen;
  std::function<void(Report& report)> readReport;
  std::function<void()> answerReport;
  // Whether a timer ticks again while its own handler shows the report (Win32: yes).
  bool timerTicksDuringItsReport = false;
};

inline constexpr int kBoundMs = 20000;  // how long a step may wait for what it needs

// Runs fn once pred holds, checking every 10 ms for about timeout_ms.
inline void When(const Driver& d, std::function<bool()> pred, std::function<void()> fn,
                 int timeout_ms = kBoundMs) {
  if (pred()) {
    fn();
    return;
  }
  if (timeout_ms <= 0) return;
  d.later(10, [&d, pred = std::move(pred), fn = std::move(fn), timeout_ms]() mutable {
    When(d, std::move(pred), std::move(fn), timeout_ms - 10);
  });
}

// Once an error dialog is open (and ready holds): records it, runs before, answers it
// with OK, then runs next.
inline void AnswerReport(
    const Driver& d, Report& report, std::function<void()> next,
    std::function<bool()> ready = [] { return true; }, std::function<void()> before = nullptr) {
  When(
      d, [&d, ready] { return d.reportOpen() && ready(); },
      [&d, &report, next, before] {
        ++report.count;
        d.readReport(report);
        if (before) before();
        d.answerReport();
        if (next) next();
      });
}

// Ends the run when a step never came, so that the test fails instead of hanging.
inline std::shared_ptr<bool> Guard(const Driver& d, int ms) {
  auto done = std::make_shared<bool>(false);
  d.later(ms, [done] {
    if (*done) return;
    ADD_FAILURE() << "the steps did not finish";
    ui::Application().Terminate();
  });
  return done;
}

inline void ExpectReport(const Report& r, const platform::IoError& e) {
  EXPECT_EQ(r.count, 1);
  EXPECT_TRUE(r.icon);
  EXPECT_EQ(r.buttons, "OK");
  EXPECT_EQ(r.text, ReportText(e));
}

// Zeigen fails: one report; Autor works next; Quote's window has a failing timer load: one
// report (also while further ticks fail when the widgetset lets them tick), the window
// stays and ticks on; closing it ends the command; the main window closes the run.
inline void MenuCommandAndTimerScenario(const Driver& d) {
  ErrorMain& main = ui::Application().CreateForm<ErrorMain>();
  Report zeigen, timer;
  auto done = Guard(d, 4 * kBoundMs);
  const auto timerReady = [&main, &d] {
    return !d.timerTicksDuringItsReport || main.ticks.ticks >= 5;
  };
  d.later(50, [&] {
    AnswerReport(d, zeigen, [&] {
      d.pick(main, main.miAutor);
      When(
          d, [&] { return main.autor == 1; },
          [&] {
            AnswerReport(
                d, timer,
                [&] {
                  When(
                      d, [&] { return main.ticks.loaded >= 3; },
                      [&] {
                        EXPECT_TRUE(main.ticks.Visible());
                        EXPECT_FALSE(d.reportOpen());
                        main.ticks.Close();
                        When(
                            d, [&] { return main.quoteDone == 1; },
                            [&] {
                              *done = true;
                              main.Close();
                            });
                      });
                },
                timerReady, [&] { main.ticks.failing = false; });
            d.pick(main, main.miQuote);
          });
    });
    d.pick(main, main.miZeigen);
  });
  ui::Application().Run();
  EXPECT_TRUE(*done);
  EXPECT_EQ(main.zeigen, 1);
  EXPECT_EQ(main.autor, 1);
  EXPECT_EQ(main.quoteDone, 1);
  ExpectReport(zeigen, kZeigenError);
  ExpectReport(timer, kTimerError);
}

// The main window's creation fails: one report before the loop; the window runs and
// its next command works.
inline void CreationScenario(const Driver& d, const std::function<bool(ErrorMain&)>& shown) {
  Report start;
  AnswerReport(d, start, nullptr);
  ErrorMain& main = ui::Application().CreateForm<ErrorMain>(true);
  ExpectReport(start, kStartError);
  auto done = Guard(d, 2 * kBoundMs);
  d.later(50, [&] {
    EXPECT_TRUE(shown(main));
    d.pick(main, main.miAutor);
    When(
        d, [&] { return main.autor == 1; },
        [&] {
          *done = true;
          main.Close();
        });
  });
  ui::Application().Run();
  EXPECT_TRUE(*done);
  EXPECT_EQ(main.autor, 1);
  EXPECT_EQ(start.count, 1);
}

}  // namespace errortest
