// The world of the Linux viewer 4.72 for tests on the headless widgetset: an environment
// whose PERNOVAL, HOME and temporary-folder variables the test sets (restored at the
// end), a folder of quote files in code page 850, the quote store of this edition, the
// globals pointing at it, and the windows on demand.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/scoped.h"
#include "tests/viewer/common/viewer_test_support.h"
#include "ui/headless/headless.h"
#include "viewer/common/box2.h"
#include "viewer/linux/e472/moxilend_main.h"
#include "viewer/linux/e472/spruch_anz_label.h"
#include "viewer/linux/e472/spruch_anz_memo.h"
#include "viewer/linux/e472/zitate_server.h"

namespace e472test {

using testsupport::ScopedCurrentFolder;
using testsupport::ScopedEnv;

// The helpers every edition's tests share, with this edition's line break.
using viewertest::FakeChooser;
using viewertest::QuoteFileName;

// Quote file n with `quotes` quotes, LF line ends; quote q reads "Datei n Spruch q".
inline std::string QuoteFileBodyLf(int n, int quotes) {
  return viewertest::QuoteFileBody(n, quotes, "\n");
}

inline std::string QuoteTextOf(int n, int q) {
  return viewertest::QuoteTextOf(n, q, "\n");
}

class E472World : public ::testing::Test {
 protected:
  static constexpr int kFiles = 3;
  static constexpr int kQuotesPerFile = 12;

  void SetUp() override {
    ui::SetWidgetset(&hl);
    // Neither the user's home nor a PERNOVAL of the machine take part.
    env.Set("HOME", home.path());
    env.Unset("PERNOVAL");
    env.Unset("Pernoval");
    env.Unset("pernoval");
    for (int n = 1; n <= kFiles; ++n)
      testsupport::WriteFileBytes(dir / QuoteFileName(n), QuoteFileBodyLf(n, kQuotesPerFile));
    env.Set("PERNOVAL", dir.path());
    store = std::make_unique<viewer::e472::TPernoval>();
    store->Chooser = &chooser;
    viewer::e472::QuoteServer = store.get();
  }

  void TearDown() override {
    form1.reset();
    form2m.reset();
    form2l.reset();
    viewer::e472::Form1 = nullptr;
    viewer::e472::Form2M = nullptr;
    viewer::e472::Form2L = nullptr;
    viewer::e472::QuoteServer = nullptr;
    store.reset();
  }

  viewer::e472::TForm2M& MakeForm2M() {
    form2m = std::make_unique<viewer::e472::TForm2M>(*store);
    viewer::e472::Form2M = form2m.get();
    return *form2m;
  }
  viewer::e472::TForm2L& MakeForm2L() {
    form2l = std::make_unique<viewer::e472::TForm2L>(*store);
    viewer::e472::Form2L = form2l.get();
    return *form2l;
  }
  viewer::e472::TForm1& MakeForm1() {
    form1 = std::make_unique<viewer::e472::TForm1>(*store);
    viewer::e472::Form1 = form1.get();
    return *form1;
  }

  // The main window shown, with the dialogs of its showing cleared.
  viewer::e472::TForm1& ShownMain() {
    viewer::e472::TForm1& f = MakeForm1();
    f.Show();
    hl.ClearDialogs();
    return f;
  }

  // Makes the store step forwards through file `file` from quote `quote`: the next load
  // gives quote + 1.
  void StepThrough(int file, int quote) { viewertest::StepThrough(*store, file, quote); }

  void Tick(int seconds = 1) { hl.AdvanceTime(static_cast<std::uint32_t>(seconds) * 1000); }

  ui::headless::Headless hl;
  ScopedEnv env;
  testsupport::TempDir home;
  testsupport::TempDir dir;
  FakeChooser chooser;
  std::unique_ptr<viewer::e472::TPernoval> store;
  std::unique_ptr<viewer::e472::TForm1> form1;
  std::unique_ptr<viewer::e472::TForm2M> form2m;
  std::unique_ptr<viewer::e472::TForm2L> form2l;
};

}  // namespace e472test
