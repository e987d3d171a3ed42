// The base of the tests that run the viewer's windows on the real Win32 widgetset in this
// process: the widgetset and the application with a message pump, waits that work inside
// modal loops and end with the test, and message boxes answered as they come.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/gui/win32_driver.h"
#include "ui/ui.h"
#include "ui/win32/win32_widgetset.h"
#include "viewer/e481/moxilend_main.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/zitate_server.h"

namespace apptest {

class Win32AppTest : public ::testing::Test {
 protected:
  // Skips the test without a display; a derived SetUp returns when IsSkipped().
  void SetUp() override {
    const std::string problem = wintest::DisplayProblem();
    if (!problem.empty()) GTEST_SKIP() << "no display: " << problem;
    ws_ = std::make_unique<ui::win32::Win32Widgetset>();
    ui::SetWidgetset(ws_.get());
    ui::Application().Initialize();
    wintest::SetPump([this](int ms) { Run(ms); });
  }

  // Destroys the windows and clears the program's globals that point at them and at the
  // quote store; the derived test releases its store afterwards.
  void TearDown() override {
    *alive_ = false;
    if (!ws_) return;
    wintest::SetPump(nullptr);
    ui::Application().DestroyForms();
    viewer::Form1 = nullptr;
    viewer::Form2 = nullptr;
    viewer::QuoteServer = nullptr;
  }

  void Run(int ms) {
    bool done = false;
    wintest::Later(ms, [&done] { done = true; });
    ws_->RunMessageLoop([&done] { return done; });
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

  HWND H(const ui::Form& f) const { return ws_->Handle(f); }
  HWND H(const ui::Control& c) const { return ws_->Handle(c); }

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<ui::win32::Win32Widgetset> ws_;
};

}  // namespace apptest
