// The world of edition 4.67 for tests: the environment variables the folder lookup reads,
// set for one test only; a quote folder named by PERNOVAL with a home folder of its own;
// the module's quote state back at what a fresh run has; a number chooser with a fixed
// answer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tests/support/process.h"
#include "tests/support/scoped.h"
#include "tests/viewer/common/viewer_test_support.h"
#include "ui/headless/headless.h"
#include "viewer/linux/e467/moxilend_main.h"

namespace e467test {

using testsupport::ScopedEnv;

// The helpers every edition's tests share, with this edition's line break.
using RecordingChooser = viewertest::FakeChooser;
using viewertest::QuoteFileBody;
using viewertest::QuoteFileName;

// Quote n of a file: "Datei f Spruch q", one line, LF ends it in the text.
inline std::string ShownText(int file, int quote) {
  return viewertest::QuoteTextOf(file, quote, "\n");
}

// Everything a test of this edition starts from: PERNOVAL names `quotes`, HOME an empty
// folder, the module state as at program start (before the main window's creation).
class E467World : public ::testing::Test {
 protected:
  void SetUp() override {
    env.Set("PERNOVAL", quotes.path());
    env.Set("HOME", home.path());
    ResetQuoteState();
    viewer::e467::Quotes.Chooser = &chooser;
  }

  void TearDown() override {
    viewer::e467::Quotes.Chooser = nullptr;
    viewer::e467::Form1 = nullptr;
    viewer::e467::Form2M = nullptr;
    viewer::e467::Form2L = nullptr;
  }

  // Fills the quote folder with files first..last of `count` quotes each.
  void WriteQuoteFiles(int first, int last, int count) {
    for (int n = first; n <= last; ++n)
      testsupport::WriteFileBytes(quotes / QuoteFileName(n), QuoteFileBody(n, count));
  }

  static void ResetQuoteState() {
    viewer::e467::QuoteLogic& q = viewer::e467::Quotes;
    q.SetStartValues();
    q.QuoteText.clear();
    q.QuoteNumber = 0;
    q.QuoteLimit = 0;
    q.FileNumber = 0;
    q.FirstFileNumber = 0;
    q.LastFileNumber = 0;
    q.QuoteCount = 0;
    q.TargetQuote = 0;
    q.QuoteFolder.clear();
    q.QuotePath.clear();
    viewer::e467::ParameterText.clear();
  }

  ui::headless::HeadlessScope hl;
  ScopedEnv env;
  testsupport::TempDir quotes;
  testsupport::TempDir home;
  RecordingChooser chooser;
};

}  // namespace e467test
