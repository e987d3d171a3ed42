// The one-quote windows of edition 4.67: the memo window Form2M and the label window
// Form2L, each showing the one quote its fields hold until OK, Esc or the close box.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tests/viewer/linux/e467/e467_world.h"

namespace e467test {
namespace {

using viewer::e467::TForm2L;
using viewer::e467::TForm2M;

// Opens the memo and the label window on their own, as local objects without the main window, and
// checks their creation values, layout, keys and closing. Open fills the three text fields, queues
// a script and shows the window modally; the script makes its checks while the window is up and
// has to close it itself. The values as created are tested apart from those at showing, because
// showing changes fonts and positions.
class OneQuoteWindowTest : public E467World {
 protected:
  // Opens the window modally with the fields given, runs `inside` and expects it closed
  // by then.
  template <class Window>
  void Open(Window& w, const std::string& text, const std::string& file, const std::string& quote,
            const std::function<void()>& inside) {
    // The fields come first, because the window takes its texts from them when it is shown.
    w.QuoteText = text;
    w.FileNumberText = file;
    w.QuoteNumberText = quote;
    hl->OnNextModal(inside);
    w.ShowModal();
    EXPECT_FALSE(w.Visible());
  }
};

TEST_F(OneQuoteWindowTest, TheMemoWindowAsCreated) {
  TForm2M w;
  EXPECT_EQ(w.Caption(), "Spruch");
  EXPECT_TRUE(w.KeyPreview());
  EXPECT_EQ(w.Left(), 312);
  EXPECT_EQ(w.Top(), 222);
  EXPECT_EQ(w.Width(), 935);
  EXPECT_EQ(w.Height(), 467);
  EXPECT_EQ(w.Button1.Caption(), "OK");
  EXPECT_EQ(w.Button1.Width(), 66);
  EXPECT_EQ(w.Button1.Height(), 34);
  EXPECT_TRUE(w.Memo1.ReadOnly());
  // 20 is the height as created only; showing the window sets the memo to 16, while the number
  // label stays at 20.
  EXPECT_EQ(w.Memo1.FontHeight(), 20);
  EXPECT_EQ(w.Memo1.Height(), 360);
  EXPECT_EQ(w.Label1.FontHeight(), 20);
  EXPECT_EQ(w.Button1.TabOrder(), 0);
  EXPECT_EQ(w.Memo1.TabOrder(), 1);
  // No close handler, no key-down or key-up handler.
  EXPECT_FALSE(w.OnClose);
  EXPECT_FALSE(w.OnKeyDown);
  EXPECT_FALSE(w.OnKeyUp);
}

TEST_F(OneQuoteWindowTest, TheMemoWindowShowsTheQuoteAtHeight16WithTheNumbersAsGiven) {
  TForm2M w;
  Open(w, "erste Zeile\nzweite Zeile\n", "07", "042", [&] {
    EXPECT_EQ(w.Memo1.FontHeight(), 16);
    EXPECT_EQ(w.Memo1.Text(), "erste Zeile\nzweite Zeile\n");
    EXPECT_EQ(hl->ViewOf(w.Memo1).lines.at(0), "erste Zeile");
    EXPECT_EQ(hl->ViewOf(w.Memo1).lines.at(1), "zweite Zeile");
    EXPECT_EQ(w.Label1.Caption(), "07 # 042");
    EXPECT_EQ(w.Label1.FontHeight(), 20);
    // As created it keeps its size: the least height is 34 + 63 + 360 = 457.
    EXPECT_EQ(w.Width(), 935);
    EXPECT_EQ(w.Height(), 467);
    EXPECT_EQ(w.Memo1.Width(), 885);
    EXPECT_EQ(w.Button1.Top(), 467 - (34 + 25));
    EXPECT_EQ(w.Label1.Top(), 467 - (34 + 25));
    // Whole-number division: 935 / 2 is 467, less half the button width, 33, puts the left edge at
    // 434.
    EXPECT_EQ(w.Button1.Left(), 935 / 2 - 66 / 2);
    EXPECT_EQ(hl->ActiveForm(), &w);
    EXPECT_EQ(w.ActiveControl(), &w.Button1);
    hl->Click(w.Button1);
  });
}

TEST_F(OneQuoteWindowTest, TheMemoWindowLaysOutTheNumberLabelForTheShownNumbers) {
  // Before any resize, and at every opening, the label's right edge stands 50 from the
  // window's right edge for the text it shows.
  TForm2M w;
  // The texts go from 8 characters to 11, to 5 and back to 8, all in one window, so a label
  // position left over from the opening before would miss the right edge.
  for (const auto& [file, quote] : {std::pair{"07", "042"}, std::pair{"123", "00005"},
                                    std::pair{"1", "2"}, std::pair{"07", "042"}}) {
    SCOPED_TRACE(std::string(file) + " # " + quote);
    Open(w, "a\n", file, quote, [&] {
      EXPECT_EQ(w.Label1.Caption(), std::string(file) + " # " + quote);
      EXPECT_EQ(w.Label1.Left() + w.Label1.Width(), w.Width() - 50);
      EXPECT_EQ(w.Label1.Top(), w.Height() - (34 + 25));
      hl->PressEscape();
    });
  }
}

TEST_F(OneQuoteWindowTest, TheMemoWindowKeepsItsLeastSizeAndTheMemoFollowsTheWidth) {
  TForm2M w;
  struct Case {
    int width, height, expected_width, expected_height;
  };
  Open(w, "a\n", "01", "001", [&] {
    // The least size is 400 by 457, and each side is limited by itself: 300x467 changes only the
    // width, 700x200 only the height. 399x456 lies one below both limits, and 1200x800 passes
    // unchanged.
    for (const Case c : {Case{300, 467, 400, 467}, Case{700, 200, 700, 457},
                         Case{1200, 800, 1200, 800}, Case{399, 456, 400, 457}}) {
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
      hl->ResizeForm(w, c.width, c.height);
      EXPECT_EQ(w.Width(), c.expected_width);
      EXPECT_EQ(w.Height(), c.expected_height);
      EXPECT_EQ(w.Memo1.Width(), c.expected_width - 50);
      EXPECT_EQ(w.Button1.Top(), c.expected_height - 59);
      // At the least width of 400 this gives 200 - 33 = 167.
      EXPECT_EQ(w.Button1.Left(), c.expected_width / 2 - 33);
      EXPECT_EQ(w.Label1.Left(), c.expected_width - (w.Label1.Width() + 50));
    }
    hl->PressEscape();
  });
}

TEST_F(OneQuoteWindowTest, EscClosesWhereverTheFocusIsAndOtherKeysLeaveTheWindowOpen) {
  TForm2M w;
  Open(w, "a\n", "01", "001", [&] {
    // The button has the focus when the window opens, so the memo must be given it for the keys to
    // arrive there.
    hl->Focus(w.Memo1);
    for (char32_t ch : {U'a', U' ', U'\r', U'q'}) hl->TypeChar(ch);
    hl->PressKey(ui::vk::Left);
    hl->PressKey(ui::vk::C, ui::ssCtrl, 3);
    EXPECT_TRUE(w.Visible());
    // Still mrNone: none of the keys before has asked the window to close.
    EXPECT_EQ(w.GetModalResult(), ui::mrNone);
    hl->PressEscape();
    EXPECT_NE(w.GetModalResult(), ui::mrNone);
  });
  Open(w, "a\n", "01", "001", [&] {
    hl->Focus(w.Button1);
    hl->PressEscape();
  });
}

TEST_F(OneQuoteWindowTest, CtrlCCopiesNothing) {
  TForm2M w;
  // A known text to compare with: if Ctrl+C copied the selection, "Kopie" would stand here
  // afterwards instead.
  ui::Clipboard().SetAsText("vorher");
  Open(w, "Kopie?\n", "01", "001", [&] {
    hl->SelectText(w.Memo1, 0, 5);
    hl->Focus(w.Memo1);
    hl->PressKey(ui::vk::C, ui::ssCtrl, 3);
    hl->PressEscape();
  });
  EXPECT_EQ(ui::Clipboard().AsText(), "vorher");
}

TEST_F(OneQuoteWindowTest, ALongQuoteGetsAScrollBarAndTheWindowDoesNotGrow) {
  TForm2M w;
  std::string text;
  // Forty lines at font height 16 come to about 640, well over the memo's 360.
  for (int i = 1; i <= 40; ++i) text += "Zeile " + std::to_string(i) + "\n";
  Open(w, text, "07", "001", [&] {
    EXPECT_TRUE(hl->ViewOf(w.Memo1).scrollBar);
    EXPECT_EQ(w.Height(), 467);
    EXPECT_EQ(w.Memo1.Height(), 360);
    hl->Click(w.Button1);
  });
}

TEST_F(OneQuoteWindowTest, TheLabelWindowAsCreated) {
  TForm2L w;
  EXPECT_EQ(w.Caption(), "Spruch");
  EXPECT_TRUE(w.KeyPreview());
  EXPECT_EQ(w.Left(), 312);
  EXPECT_EQ(w.Top(), 196);
  EXPECT_EQ(w.Width(), 934);
  EXPECT_EQ(w.Height(), 288);
  // The height as created only; at showing the label gets 16.
  EXPECT_EQ(w.Label2.FontHeight(), 131);
  EXPECT_TRUE(w.Label2.WordWrap());
  EXPECT_EQ(w.Button1.Caption(), "OK");
  EXPECT_FALSE(w.OnClose);
  EXPECT_FALSE(w.OnKeyDown);
}

TEST_F(OneQuoteWindowTest, TheLabelWindowWidensToTheLabelAndKeepsItsHeight) {
  TForm2L w;
  Open(w, "kurz\n", "07", "042", [&] {
    EXPECT_EQ(w.Label1.Caption(), "07 # 042");
    EXPECT_EQ(w.Label2.FontHeight(), 16);
    EXPECT_EQ(w.Label2.Caption(), "kurz\n");
    // The wrapped label keeps its width of 407.
    EXPECT_EQ(w.Label2.Width(), 407);
    // The width follows the label instead of staying at the 934 of the creation: 407 + 50 = 457.
    // The button then stands at 228 - 33 = 195.
    EXPECT_EQ(w.Width(), 407 + 50);
    EXPECT_EQ(w.Height(), 288);
    EXPECT_EQ(w.Button1.Top(), 288 - (32 + 25));
    EXPECT_EQ(w.Label1.Top(), 288 - (32 + 25));
    EXPECT_EQ(w.Button1.Left(), 457 / 2 - 33);
    EXPECT_EQ(w.Label1.Left(), 457 - (w.Label1.Width() + 50));
    hl->TypeChar(U'x');
    EXPECT_EQ(w.GetModalResult(), ui::mrNone);
    hl->PressEscape();
  });
}

TEST_F(OneQuoteWindowTest, TheLabelWindowIsRaisedToHoldALongQuote) {
  TForm2L w;
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "Zeile " + std::to_string(i) + "\n";
  Open(w, text, "07", "042", [&] {
    // Button height, margins and the label's own height. The label's height depends on the font,
    // so it is read from the window and not written as a number.
    const int least = 32 + 55 + w.Label2.Height();
    // Makes sure that the text is long enough for the test: the label must be over 201 high, or
    // the created height of 288 would do.
    ASSERT_GT(least, 288);
    // Asks for less than both limits, so the width stops at 400 and the height at the value the
    // label needs.
    hl->ResizeForm(w, 300, 100);
    EXPECT_EQ(w.Width(), 400);
    EXPECT_EQ(w.Height(), least);
    EXPECT_EQ(w.Button1.Top(), least - 57);
    hl->Click(w.Button1);
  });
}

}  // namespace
}  // namespace e467test
