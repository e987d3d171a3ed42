// The base of the tests that run the viewer's windows on the real Win32 widgetset in this
// process: the fixture of the Win32 window tests, with waits that work inside modal loops
// and end with the test, and message boxes answered as they come.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"
#include "tests/gui/win32_fixture.h"
#include "ui/ui.h"
#include "ui/win32/win32_widgetset.h"
#include "viewer/e481/moxilend_main.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/zitate_server.h"

namespace apptest {

class Win32AppTest : public Win32Gui {
 protected:
  // Destroys the windows and clears the program's globals that point at them and at the
  // quote store; the derived test releases its store afterwards.
  void TearDown() override {
    *alive_ = false;
    viewer::Form1 = nullptr;
    viewer::Form2 = nullptr;
    viewer::QuoteServer = nullptr;
    Win32Gui::TearDown();
  }

  void CreateWindows() {
    viewer::Form1 = &ui::Application().CreateForm<viewer::TForm1>();
    viewer::Form2 = &ui::Application().CreateForm<viewer::TForm2>();
  }

  // When() of the driver, stopped at the end of the test: its polls outlive the test.
  void Await(std::function<bool()> pred, std::function<void()> fn, int timeout_ms = 5000) {
    std::shared_ptr<bool> alive = alive_;
    wintest::When([alive, pred] { return !*alive || pred(); },
                  [alive, fn] {
                    if (*alive) fn();
                  },
                  timeout_ms);
  }

  // Answers every message box with this caption with OK, and counts them with their texts.
  void AnswerEvery(const std::string& caption, std::vector<std::string>& texts,
                   HWND answered = nullptr) {
    Await(
        [caption, answered] {
          HWND box = wintest::FindDialog(caption);
          return box != nullptr && box != answered;
        },
        [this, caption, &texts] {
          HWND box = wintest::FindDialog(caption);
          for (const std::string& t : wintest::DialogTexts(box, L"Static"))
            if (!t.empty()) texts.push_back(t);
          wintest::Answer(box, IDOK);
          std::shared_ptr<bool> alive = alive_;
          wintest::Later(100, [this, alive, caption, &texts, box] {
            if (*alive) AnswerEvery(caption, texts, box);
          });
        },
        60000);
  }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace apptest
