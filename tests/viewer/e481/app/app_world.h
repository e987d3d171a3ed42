// The world the main window and the quote window live in, for tests on the headless
// widgetset: a folder of quote files, a quote store reading from it (with parameters of
// the test's choosing and the real file system), the global QuoteServer pointing at it,
// and the two windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/process.h"
#include "tests/viewer/e481/app/app_support.h"
#include "ui/headless/headless.h"
#include "viewer/e481/moxilend_main.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"

namespace apptest {

class AppWorld : public ::testing::Test {
 protected:
  static constexpr int kFiles = 3;
  static constexpr int kQuotesPerFile = 12;

  void SetUp() override {
    ui::SetWidgetset(&hl);
    for (int n = 1; n <= kFiles; ++n) {
      testsupport::WriteFileBytes(dir / viewertest::QuoteFileName(n),
                                  QuoteFileBody(n, kQuotesPerFile));
    }
    // No database unless a test puts one there.
    services.param2 = dir / "dbZitate.s3db";
    viewer::LocatorOptions options;
    options.services = &services;
    options.database = &database;
    options.path_delim = testsupport::PathDelim();
    store = std::make_unique<viewer::TPernoval>(options);
    store->QuoteFolder = dir.path();
    store->Chooser = &chooser;
    viewer::QuoteServer = store.get();
  }

  void TearDown() override {
    form1.reset();
    form2.reset();
    viewer::Form1 = nullptr;
    viewer::Form2 = nullptr;
    viewer::QuoteServer = nullptr;
    store.reset();
  }

  viewer::TForm2& MakeForm2() {
    form2 = std::make_unique<viewer::TForm2>();
    viewer::Form2 = form2.get();
    return *form2;
  }

  viewer::TForm1& MakeForm1(int bits = static_cast<int>(sizeof(void*) * 8)) {
    form1 = std::make_unique<viewer::TForm1>(bits);
    viewer::Form1 = form1.get();
    return *form1;
  }

  // The main window shown, with the database taken as open so that no check runs, and
  // the dialogs of its showing cleared.
  viewer::TForm1& ShownMain(int bits = static_cast<int>(sizeof(void*) * 8)) {
    viewer::TForm1& f = MakeForm1(bits);
    store->DatabaseOpen = true;
    f.Show();
    hl.ClearDialogs();
    return f;
  }

  // Makes the quote store step forwards through file `file` from quote `quote`, so that
  // every load is known in advance: the next load gives quote + 1.
  void StepThrough(int file, int quote) { viewertest::StepThrough(*store, file, quote); }

  ui::headless::Headless hl;
  testsupport::TempDir dir;
  TestLocatorServices services;
  viewer::TZitateDB database;
  FakeChooser chooser;
  std::unique_ptr<viewer::TPernoval> store;
  std::unique_ptr<viewer::TForm2> form2;
  std::unique_ptr<viewer::TForm1> form1;
};

}  // namespace apptest
