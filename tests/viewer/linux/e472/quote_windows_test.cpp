// The two quote windows of edition 4.72 on the headless widgetset: what both do alike
// (countdown, automatic advance and close, pause, the arrow keys that pause like any
// key, Esc), then the memo window's font and lines and the label window's sizing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/viewer/linux/e472/e472_world.h"

namespace e472test {
namespace {

using viewer::e472::TForm2L;
using viewer::e472::TForm2M;

// The tests open the memo and label windows modally on simulated time and check countdown, paging,
// pause, keys and layout. Open fills in the caller's quote, queues a script and calls ShowModal;
// the script runs while the window is open, moves the clock with Tick and normally ends with Esc.
// The first text comes from the caller and later ones from the shared store, which StepThrough
// sets to move on by one quote per load. Shared behaviour is tested by looping over Windows(), and
// the remaining tests take one window each.
class QuoteWindowsTest : public E472World {
 protected:
  void SetUp() override {
    E472World::SetUp();
    MakeForm2M();
    MakeForm2L();
    // The caller's quote is quote 1 of file 1; every load steps on by one.
    StepThrough(1, 1);
  }

  // Opens `w` as a caller does and runs `script` while it is open.
  void Open(viewer::QuoteWindowBase& w, std::function<void()> script,
            const std::string& text = QuoteTextOf(1, 1)) {
    w.QuoteText = text;
    w.FileNumber = 1;
    w.QuoteNumber = 1;
    // Queued before ShowModal, which returns only after the window has closed.
    hl.OnNextModal(std::move(script));
    w.ShowModal();
    // Checked after every opening, however the script ended it: the window is gone and its timer
    // no longer runs.
    EXPECT_FALSE(hl.FormShown(w));
    EXPECT_FALSE(w.Timer1.Enabled());
  }

  // A modal window stays open as long as its result is mrNone.
  static bool IsOpen(const viewer::QuoteWindowBase& w) { return w.GetModalResult() == ui::mrNone; }

  // Both windows, for the behaviour they share.
  std::vector<std::pair<const char*, viewer::QuoteWindowBase*>> Windows() {
    return {{"memo", form2m.get()}, {"label", form2l.get()}};
  }

  // The quote text the window shows.
  std::string Shown(viewer::QuoteWindowBase& w) {
    if (&w == form2m.get()) return form2m->Memo1.Text();
    return form2l->Label2.Caption();
  }
};

TEST_F(QuoteWindowsTest, AnOpeningLeftAloneShowsTenQuotesAndClosesAfterFiftySeconds) {
  for (auto [name, w] : Windows()) {
    SCOPED_TRACE(name);
    // The window tested before has moved the store on to quote 10, so each one starts again from
    // quote 1.
    StepThrough(1, 1);
    std::vector<std::string> seen;
    std::vector<std::string> numbers;
    std::uint64_t closed_at = 0;
    const std::uint64_t opened_at = hl.Now();
    // The init capture is needed because C++17 does not let a lambda capture a structured binding
    // by its name alone.
    Open(*w, [&, w = w] {
      seen.push_back(w->Label3.Caption());
      numbers.push_back(w->Label1.Caption());
      EXPECT_EQ(Shown(*w), QuoteTextOf(1, 1));
      // The limit of 60 lies above the 50 seconds expected, so a window that fails to close ends
      // the loop and shows up in the checks below instead of looping forever.
      for (int i = 0; i < 60 && IsOpen(*w); ++i) {
        Tick();
        if (IsOpen(*w)) {
          seen.push_back(w->Label3.Caption());
          numbers.push_back(w->Label1.Caption());
        } else {
          closed_at = hl.Now();
        }
      }
    });
    std::vector<std::string> expected;
    std::vector<std::string> expected_numbers;
    // Ten quotes of five seconds make 50 entries: one taken at opening and 49 after ticks. The
    // fifth tick turns "01/10 # 01" into "02/10 # 05", and the fiftieth closes the window and adds
    // no entry.
    for (int quote = 1; quote <= 10; ++quote) {
      for (int s = 5; s >= 1; --s) {
        char text[32];
        std::snprintf(text, sizeof text, "%02d/10 # %02d", quote, s);
        expected.push_back(text);
        std::snprintf(text, sizeof text, "001 # %03d", quote);
        expected_numbers.push_back(text);
      }
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(numbers, expected_numbers);
    EXPECT_EQ(closed_at - opened_at, 50000u);
    // Nine loads; the tenth quote stayed its five seconds and no eleventh was loaded.
    EXPECT_EQ(store->QuoteNumber, 10);
    EXPECT_EQ(Shown(*w), QuoteTextOf(1, 10));
    // The count goes one past ten at the moment of closing.
    EXPECT_EQ(w->ShownCount, 11);
  }
}

TEST_F(QuoteWindowsTest, AnArrowKeyPausesAndResumesAndNeverLoads) {
  for (auto [name, w] : Windows()) {
    for (std::uint16_t key : {ui::vk::Left, ui::vk::Up, ui::vk::Right, ui::vk::Down}) {
      SCOPED_TRACE(std::string(name) + " key " + std::to_string(key));
      StepThrough(1, 1);
      Open(*w, [&, w = w] {
        const int loaded_before = store->QuoteNumber;
        Tick(2);
        // The handler takes the key by reference and sets it to 0, so it gets a copy and the
        // loop's key can be pressed again.
        std::uint16_t k = key;
        w->FormKeyDown(*w, k, 0);
        EXPECT_EQ(k, 0);
        EXPECT_TRUE(w->Paused);
        EXPECT_EQ(w->Button1.Caption(), "Weiter");
        // Paused: the countdown stands, nothing is loaded.
        Tick(20);
        // Two of the five seconds had passed before the pause, and the twenty after it change
        // nothing.
        EXPECT_EQ(w->Label3.Caption(), "01/10 # 03");
        EXPECT_EQ(store->QuoteNumber, loaded_before);
        EXPECT_EQ(Shown(*w), QuoteTextOf(1, 1));
        // The next arrow resumes with the seconds that were left.
        hl.PressKey(key);
        EXPECT_FALSE(w->Paused);
        EXPECT_EQ(w->Button1.Caption(), "Halt");
        Tick(2);
        // Three seconds were left at the pause, and two more leave one.
        EXPECT_EQ(w->Label3.Caption(), "01/10 # 01");
        EXPECT_EQ(store->QuoteNumber, loaded_before);
        Tick();
        // The last second is used up, so this tick loads the next quote and starts again at five.
        EXPECT_EQ(w->Label3.Caption(), "02/10 # 05");
        EXPECT_EQ(Shown(*w), QuoteTextOf(1, 2));
        hl.PressEscape();
      });
    }
  }
}

TEST_F(QuoteWindowsTest, EscClosesAtOnceRunningOrPausedAndTheNextOpeningStartsAfresh) {
  for (auto [name, w] : Windows()) {
    for (bool paused : {false, true}) {
      SCOPED_TRACE(std::string(name) + (paused ? " paused" : " running"));
      // Starts as true, so a script that never runs fails the test.
      bool open_after_esc = true;
      Open(*w, [&, w = w] {
        // Five seconds finish the first quote and two more run in the second. An opening that kept
        // the old state would show "02/10 # 03" instead of the fresh values checked below.
        Tick(7);
        if (paused) {
          ASSERT_TRUE(hl.Click(w->Button1));
        }
        ASSERT_EQ(w->Paused, paused);
        hl.PressEscape();
        // Read inside the script, straight after Esc; once Open has returned the window is closed
        // in any case.
        open_after_esc = IsOpen(*w);
      });
      EXPECT_FALSE(open_after_esc);
      Open(*w, [&, w = w] {
        EXPECT_EQ(w->Label3.Caption(), "01/10 # 05");
        EXPECT_EQ(w->Button1.Caption(), "Halt");
        EXPECT_FALSE(w->Paused);
        EXPECT_EQ(w->ShownCount, 1);
        EXPECT_EQ(w->Label1.Caption(), "001 # 001");
        Tick();
        EXPECT_EQ(w->Label3.Caption(), "01/10 # 04");
        hl.PressEscape();
      });
    }
  }
}

TEST_F(QuoteWindowsTest, EveryKeyButEscTogglesThePauseAndIsCleared) {
  for (auto [name, w] : Windows()) {
    // The letter is given its type explicitly because all elements of the braced list must have
    // the same one. Shift and Control count as keys even when pressed alone.
    for (std::uint16_t key : {std::uint16_t{'A'}, ui::vk::Shift, ui::vk::Control, ui::vk::Return,
                              ui::vk::Left, ui::vk::F1}) {
      SCOPED_TRACE(std::string(name) + " key " + std::to_string(key));
      Open(*w, [&, w = w] {
        std::uint16_t k = key;
        w->FormKeyDown(*w, k, 0);
        EXPECT_EQ(k, 0);
        EXPECT_TRUE(w->Paused);
        // Return pauses like the others and does not close the window.
        EXPECT_TRUE(IsOpen(*w));
        hl.PressEscape();
      });
    }
  }
}

TEST_F(QuoteWindowsTest, EscClosesTheLabelWindowAndKeepsItsKey) {
  bool open_after_esc = true;
  std::uint16_t k = ui::vk::Escape;
  Open(*form2l, [&] {
    // The handler is called directly so that the key can be inspected afterwards. Esc keeps its
    // value, while the keys that pause are set to 0.
    form2l->FormKeyDown(*form2l, k, 0);
    open_after_esc = IsOpen(*form2l);
  });
  EXPECT_FALSE(open_after_esc);
  EXPECT_EQ(k, ui::vk::Escape);
}

// ---- the memo window ----

TEST_F(QuoteWindowsTest, TheMemoShowsEveryQuoteAtHeight16AndTheLabelsAt20) {
  TForm2M& f = *form2m;
  EXPECT_EQ(f.Memo1.FontHeight(), 20);  // as designed, before the first quote
  Open(f, [&] {
    for (int quote = 1; quote <= 3; ++quote) {
      SCOPED_TRACE(quote);
      EXPECT_EQ(f.Memo1.Text(), QuoteTextOf(1, quote));
      EXPECT_EQ(f.Memo1.FontHeight(), 16);
      // The height is checked in the control and again in the widgetset's own state, so a value
      // that never got through would be noticed.
      EXPECT_EQ(hl.StateOf(f.Memo1).fontHeight, 16);
      EXPECT_EQ(f.Label1.FontHeight(), 20);
      EXPECT_EQ(f.Label3.FontHeight(), 20);
      // Something else may set the memo's font between quotes: each quote sets 16 again.
      f.Memo1.SetFontHeight(30);
      // Five seconds bring the next quote, which has to undo the 30 just set.
      Tick(5);
    }
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowsTest, AQuoteOfSeveralLfLinesShowsAsSeveralMemoLines) {
  TForm2M& f = *form2m;
  Open(
      f,
      [&] {
        const std::vector<std::string> lines = hl.ViewOf(f.Memo1).lines;
        // At least three, because the closing LF may add an empty line.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Erste Zeile");
        EXPECT_EQ(lines[1], "zweite Zeile");
        EXPECT_EQ(lines[2], "dritte Zeile");
        hl.PressEscape();
      },
      "Erste Zeile\nzweite Zeile\ndritte Zeile\n");
}

TEST_F(QuoteWindowsTest, TheMemoWindowCopiesTheSelectionWithCtrlC) {
  TForm2M& f = *form2m;
  Open(f, [&] {
    // The first five characters of "Datei 1 Spruch 1".
    hl.SelectText(f.Memo1, 0, 5);
    // The copy is made when the key is released, so no key down is sent, which would pause the
    // window.
    hl.KeyUp(ui::vk::C, ui::ssCtrl);
    EXPECT_EQ(ui::Clipboard().AsText(), "Datei");
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowsTest, TheMemoWindowsDesignLayout) {
  TForm2M& f = *form2m;
  EXPECT_EQ(f.Left(), 336);
  EXPECT_EQ(f.Top(), 289);
  EXPECT_EQ(f.Caption(), "Spruch");
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_EQ(f.Memo1.Left(), 24);
  EXPECT_EQ(f.Memo1.Top(), 24);
  EXPECT_EQ(f.Memo1.Height(), 352);
  EXPECT_TRUE(f.Memo1.ReadOnly());
  // The caption from the design; a window that has been opened shows "Halt" or "Weiter" on this
  // button instead.
  EXPECT_EQ(f.Button1.Caption(), "OK");
  EXPECT_EQ(f.Button1.Width(), 66);
  EXPECT_EQ(f.Button1.Height(), 32);
  EXPECT_FALSE(f.Timer1.Enabled());
  EXPECT_FALSE(hl.FormShown(f));
}

// ---- the label window ----

TEST_F(QuoteWindowsTest, TheLabelWindowSizesItselfToTheQuoteBeforeEveryQuote) {
  TForm2L& f = *form2l;
  const std::string long_quote =
      "Ein langer Spruch, der weit über die Breite des Labels hinausgeht und darum an "
      "dessen Breite umbrochen wird, auf mehrere Zeilen verteilt.\nUnd eine zweite Zeile.\n";
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {{"short", QuoteTextOf(1, 1)}, {"long", long_quote}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(
        f,
        [&] {
          EXPECT_EQ(f.Label2.Caption(), c.text);
          EXPECT_EQ(f.Label2.FontHeight(), 16);
          EXPECT_EQ(f.Label1.FontHeight(), 20);
          EXPECT_EQ(f.Label3.FontHeight(), 20);
          // The label keeps its width and takes the height of the wrapped text.
          EXPECT_EQ(f.Label2.Width(), 284);
          // The expected line count comes from the same wrapping as the headless widgetset's, at
          // font height 16 and the label's width of 284.
          const auto lines = ui::headless::WrapText(c.text, 16, 284);
          EXPECT_EQ(f.Label2.Height(),
                    static_cast<int>(lines.size()) * ui::headless::LineHeight(16));
          // 284 + 66 = 350 is raised to 400.
          EXPECT_EQ(f.Width(), 400);
          // The button's height is 32, so the window is 104 higher than the label.
          EXPECT_EQ(f.Height(), f.Label2.Height() + f.Button1.Height() + 72);
          // The bottom row: button height + 25 above the lower edge, the button centred.
          const int row = f.Height() - (f.Button1.Height() + 25);
          EXPECT_EQ(f.Button1.Top(), row);
          EXPECT_EQ(f.Label1.Top(), row);
          EXPECT_EQ(f.Label3.Top(), row);
          // 200 - 33 = 167.
          EXPECT_EQ(f.Button1.Left(), 400 / 2 - 66 / 2);
          // The left edge depends on the label's own width, which keeps 50 free at the right;
          // Label3 keeps the same distance at the left.
          EXPECT_EQ(f.Label1.Left(), 400 - (f.Label1.Width() + 50));
          EXPECT_EQ(f.Label3.Left(), 50);
          hl.PressEscape();
        },
        c.text);
  }
  // The long quote wraps and its LF makes a line of its own.
  const auto lines = ui::headless::WrapText(long_quote, 16, 284);
  EXPECT_GT(lines.size(), 3u);
  // Searches for a whole line, so the sentence must neither share its line with the first one nor
  // be broken.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Und eine zweite Zeile."), lines.end());
}

TEST_F(QuoteWindowsTest, TheLabelWindowKeepsItsMinimumSizeAndLeavesTheLabelAlone) {
  TForm2L& f = *form2l;
  Open(f, [&] {
    // Noted before resizing, to show that only the window changes and the text is not wrapped
    // anew.
    const int label_width = f.Label2.Width();
    const int label_height = f.Label2.Height();
    // Below both minimum sizes. The least height is the label's plus 32 + 55 = 87, which is 17
    // less than the height the window gives itself for a quote.
    hl.ResizeForm(f, 100, 20);
    EXPECT_EQ(f.Width(), 400);
    EXPECT_EQ(f.Height(), f.Button1.Height() + 55 + label_height);
    hl.ResizeForm(f, 900, 700);
    EXPECT_EQ(f.Width(), 900);
    EXPECT_EQ(f.Height(), 700);
    EXPECT_EQ(f.Label2.Width(), label_width);
    EXPECT_EQ(f.Label2.Height(), label_height);
    // 700 - (32 + 25) = 643: the bottom row moves along with the lower edge.
    EXPECT_EQ(f.Button1.Top(), 700 - (f.Button1.Height() + 25));
    EXPECT_EQ(f.Button1.Left(), 450 - 33);
    EXPECT_EQ(f.Label1.Left(), 900 - (f.Label1.Width() + 50));
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowsTest, TheLabelWindowCopiesNothing) {
  TForm2L& f = *form2l;
  Open(f, [&] {
    // A known text in the clipboard, so that any copy would show as a change.
    ui::Clipboard().SetAsText("vorher");
    hl.KeyDown(ui::vk::C, ui::ssCtrl);
    hl.KeyUp(ui::vk::C, ui::ssCtrl);
    EXPECT_EQ(ui::Clipboard().AsText(), "vorher");
    // The C going down paused the window like any key.
    EXPECT_TRUE(f.Paused);
    hl.PressEscape();
  });
}

TEST_F(QuoteWindowsTest, TheLabelWindowsDesignLayout) {
  TForm2L& f = *form2l;
  EXPECT_EQ(f.Left(), 336);
  EXPECT_EQ(f.Top(), 289);
  EXPECT_EQ(f.Caption(), "Spruch");
  EXPECT_TRUE(f.KeyPreview());
  EXPECT_EQ(f.Label2.Left(), 32);
  EXPECT_EQ(f.Label2.Top(), 24);
  EXPECT_EQ(f.Label2.Width(), 284);
  EXPECT_TRUE(f.Label2.WordWrap());
  // The designed font height; showing a quote sets it to 16.
  EXPECT_EQ(f.Label2.FontHeight(), 131);
  EXPECT_EQ(f.Button1.Caption(), "OK");
  // The designed position, which holds only until the window sizes itself for a quote and centres
  // the button.
  EXPECT_EQ(f.Button1.Left(), 96);
  EXPECT_EQ(f.Button1.Top(), 392);
  EXPECT_EQ(f.Button1.Width(), 66);
  EXPECT_EQ(f.Button1.Height(), 32);
  EXPECT_EQ(f.Button1.TabOrder(), 0);
  EXPECT_EQ(f.Label1.Left(), 200);
  EXPECT_EQ(f.Label3.Left(), 264);
  EXPECT_EQ(f.Label1.FontHeight(), 20);
  EXPECT_FALSE(f.Timer1.Enabled());
  EXPECT_FALSE(hl.FormShown(f));
}

}  // namespace
}  // namespace e472test
