/*
 * Runs two windows that each show one quote with its number and a closing button. A common base
 * owns the button, the number label and the closing handlers; each derived constructor adds its
 * quote control, sets design bounds and hooks its own show and resize handlers. The caller must
 * fill the text fields before showing a window, because FormShow is where they are copied into the
 * controls. On a resize the size is clamped first and the bottom row placed last, so the row
 * follows the final size.
 */
#include "viewer/linux/e467/spruch_anz.h"

#include "viewer/common/quote_window_layout.h"

namespace viewer::e467 {

namespace {
constexpr int kNumberFontHeight = 20;
// The quote's font height at every opening (the forms are designed with larger fonts).
constexpr int kQuoteFontHeight = 16;
constexpr int kMemoDesignFontHeight = 20;
constexpr int kLabelDesignFontHeight = 131;
constexpr char32_t kEscapeChar = 27;
}  // namespace

OneQuoteWindow::OneQuoteWindow() : Button1(*this), Label1(*this) {
  Button1.SetCaption("OK");
  Button1.SetTabOrder(0);
  Button1.OnClick = [this](ui::Component& s) { Button1Click(s); };
  Label1.SetFontHeight(kNumberFontHeight);
  Label1.SetCaption("Label1");

  SetCaption("Spruch");
  // The form sees key presses ahead of the focused control, so Esc also closes the window while
  // the button or the memo has the focus.
  SetKeyPreview(true);
  OnKeyPress = [this](ui::Component& s, char32_t& key) { FormKeyPress(s, key); };
}

void OneQuoteWindow::Button1Click(ui::Component&) {
  Close();
}

void OneQuoteWindow::FormKeyPress(ui::Component&, char32_t& key) {
  if (key == kEscapeChar) Close();
}

std::string OneQuoteWindow::NumberCaption() const {
  return FileNumberText + " # " + QuoteNumberText;
}

void OneQuoteWindow::PlaceBottomRow() {
  // The qualifier is needed: inside the class this member hides the free function of the same
  // name.
  viewer::PlaceBottomRow(*this, Button1, Label1, nullptr);
}

// ---- TForm2M ----

TForm2M::TForm2M() : Memo1(*this) {
  Memo1.SetReadOnly(true);
  Memo1.SetFontHeight(kMemoDesignFontHeight);
  Memo1.SetWordWrap(true);
  Memo1.SetScrollBars(ui::ScrollStyle::AutoVertical);
  Memo1.SetText("Memo1");
  Memo1.SetBounds(24, 24, 888, 360);
  Memo1.SetTabOrder(1);
  Button1.SetBounds(424, 408, 66, 34);
  Label1.SetBounds(736, 408, 46, 20);

  OnShow = [this](ui::Component& s) { FormShow(s); };
  OnResize = [this](ui::Component& s) { FormResize(s); };
  SetBounds(312, 222, 935, 467);
}

void TForm2M::FormShow(ui::Component&) {
  Memo1.SetFontHeight(kQuoteFontHeight);
  Memo1.SetText(QuoteText);
  Label1.SetCaption(NumberCaption());
  // The resize before the showing placed the label for the text it had then.
  PlaceBottomRow();
}

void TForm2M::FormResize(ui::Component&) {
  ClampQuoteWindowSize(*this, Button1, kBottomRoom, Memo1);
  // At the design width of 935 the memo becomes 885 wide, not the 888 of the constructor.
  Memo1.SetWidth(Width() - kMemoMargin);
  PlaceBottomRow();
}

// ---- TForm2L ----

TForm2L::TForm2L() : Label2(*this) {
  Label2.SetFontHeight(kLabelDesignFontHeight);
  Label2.SetWordWrap(true);
  Label2.SetBounds(24, 24, 407, 180);
  Label2.SetCaption("Label2");
  Button1.SetBounds(24, 232, 66, 32);
  Label1.SetBounds(120, 232, 60, 28);

  OnShow = [this](ui::Component& s) { FormShow(s); };
  OnResize = [this](ui::Component& s) { FormResize(s); };
  SetBounds(312, 196, 934, 288);
}

void TForm2L::FormShow(ui::Component&) {
  Label1.SetCaption(NumberCaption());
  Label2.SetFontHeight(kQuoteFontHeight);
  Label2.SetCaption(QuoteText);
  // Read only after font and caption are set, so the label is measured with the quote in it. A
  // label 407 wide gives a window of 457, which the next line raises if it is below the minimum.
  SetWidth(Label2.Width() + kLabelMargin);
  if (Width() < kQuoteWindowMinimumWidth) SetWidth(kQuoteWindowMinimumWidth);
  PlaceBottomRow();
}

void TForm2L::FormResize(ui::Component&) {
  ClampQuoteWindowSize(*this, Button1, kBottomRoom, Label2);
  PlaceBottomRow();
}

}  // namespace viewer::e467
