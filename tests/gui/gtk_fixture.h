// The fixture of the GTK window tests: a fresh GTK widgetset per test and a skip when no
// display can be opened.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "tests/gui/gtk_driver.h"
#include "ui/gtk/gtk_widgetset.h"
#include "ui/ui.h"

class GtkGui : public ::testing::Test {
 protected:
  void SetUp() override {
    // No accessibility bridge over D-Bus in the tests: there is no session bus to talk to.
    setenv("NO_AT_BRIDGE", "1", 0);
    if (!ui::gtk::GtkWidgetset::Open()) GTEST_SKIP() << "no display to open windows on";
    ws_ = std::make_unique<ui::gtk::GtkWidgetset>();
    ui::SetWidgetset(ws_.get());
    ui::Application().Initialize();
  }
  void TearDown() override {
    if (!ws_) return;
    ui::Application().DestroyForms();
    gtktest::Pump(10);
    ws_.reset();
  }

  GtkWidget* H(const void* component) const { return ws_->Handle(component); }
  GtkWidget* Client(const ui::Form& form) const { return ws_->ClientArea(form); }
  // A control's rectangle in its form's client area.
  gtktest::Box BoxOf(const ui::Control& c) const {
    return gtktest::ChildBox(H(&c), Client(c.Parent()));
  }
  gtktest::Box BoxOf(const ui::Form& f) const { return gtktest::WindowBox(H(&f), Client(f)); }

  std::unique_ptr<ui::gtk::GtkWidgetset> ws_;
};
