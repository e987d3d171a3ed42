// The fixture of the Win32 window tests: a fresh Win32 widgetset per test, the driver's
// pump running through the widgetset's own message loop, and a skip when Wine has no
// display to open windows on.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/gui/win32_driver.h"
#include "ui/ui.h"
#include "ui/win32/win32_widgetset.h"

class Win32Gui : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problem = wintest::DisplayProblem();
    if (!problem.empty()) GTEST_SKIP() << "no display: " << problem;
    ws_ = std::make_unique<ui::win32::Win32Widgetset>();
    ui::SetWidgetset(ws_.get());
    ui::Application().Initialize();
    wintest::SetPump([this](int ms) { Run(ms); });
  }
  void TearDown() override {
    wintest::SetPump(nullptr);
    ui::Application().DestroyForms();
    ws_.reset();
  }

  // Runs the widgetset's message loop for ms milliseconds.
  void Run(int ms) {
    bool done = false;
    wintest::Later(ms, [&done] { done = true; });
    ws_->RunMessageLoop([&done] { return done; });
  }

  HWND H(const ui::Form& form) const { return ws_->Handle(form); }
  HWND H(const ui::Control& control) const { return ws_->Handle(control); }

  std::unique_ptr<ui::win32::Win32Widgetset> ws_;
};
