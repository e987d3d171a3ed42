/*
 * Runs a quote window from its show event to its close. FormShow resets the countdown and starts
 * the timer; each tick then lowers the seconds, moves on to a further quote or closes the window.
 * FileNumber, QuoteNumber and QuoteText are the state that SpruchAnzeige puts on screen, so they
 * must be filled before the window is shown. Pausing leaves the timer running and only sets a flag
 * that the tick reads.
 */
#include "viewer/common/quote_window_base.h"

#include "shared/quote_file.h"
#include "viewer/common/quote_engine.h"
#include "viewer/common/quote_window_layout.h"

namespace viewer {

namespace {
constexpr int kTextFontHeight = 20;
constexpr std::uint32_t kTickMs = 1000;
}  // namespace

QuoteWindowBase::QuoteWindowBase() : Button1(*this), Label1(*this), Label3(*this) {
  Button1.SetCaption("OK");
  Button1.OnClick = [this](ui::Component& s) { Button1Click(s); };

  Label1.SetFontHeight(kTextFontHeight);
  Label1.SetCaption("Label1");
  Label3.SetFontHeight(kTextFontHeight);
  Label3.SetCaption("Label3");

  Timer1.SetEnabled(false);
  Timer1.OnTimer = [this](ui::Component& s) { Timer1Timer(s); };

  SetCaption("Spruch");
  SetKeyPreview(true);
  OnShow = [this](ui::Component& s) { FormShow(s); };
  OnClose = [this](ui::Component& s, ui::CloseAction& a) { FormClose(s, a); };
  OnKeyDown = [this](ui::Component& s, std::uint16_t& k, ui::ShiftState sh) {
    FormKeyDown(s, k, sh);
  };
}

// Shows the quote already in the fields and loads none itself. SecondsLeft and ShownCount are set
// before AnzeigeCountdown, which reads both.
void QuoteWindowBase::FormShow(ui::Component&) {
  SecondsLeft = Store().SecondsPerQuote;
  ShownCount = 1;
  AnzeigeCountdown();
  Paused = false;
  Button1.SetCaption("Halt");
  SpruchAnzeige();
  Timer1.SetInterval(kTickMs);
  Timer1.SetEnabled(true);
}

// With SecondsPerQuote 3 and QuotesPerShow 2, the ticks bring SecondsLeft from 3 to 2, 1 and 0; at
// 0 the second quote is loaded, ShownCount becomes 2 and SecondsLeft 3 again. Three ticks later
// ShownCount becomes 3, which is above 2, and the window closes.
void QuoteWindowBase::Timer1Timer(ui::Component&) {
  if (Paused) return;
  --SecondsLeft;
  if (SecondsLeft < 1) {
    QuoteEngine& store = Store();
    if (ShownCount < store.QuotesPerShow) {
      store.LoadQuote(true);
      FileNumber = store.FileNumber;
      QuoteNumber = store.QuoteNumber;
      QuoteText = store.QuoteText;
      SpruchAnzeige();
    }
    // Counts up even when no quote was loaded: passing QuotesPerShow is what makes the test below
    // close the window.
    ++ShownCount;
    SecondsLeft = store.SecondsPerQuote;
  }
  if (ShownCount <= Store().QuotesPerShow) {
    AnzeigeCountdown();
  } else {
    Timer1.SetEnabled(false);
    Close();
  }
}

void QuoteWindowBase::Button1Click(ui::Component&) {
  Umschalten();
}

void QuoteWindowBase::FormClose(ui::Component&, ui::CloseAction&) {
  // The window is only hidden; the next opening starts afresh in FormShow.
  Timer1.SetEnabled(false);
}

void QuoteWindowBase::FormKeyDown(ui::Component&, std::uint16_t& key, ui::ShiftState) {
  switch (key) {
    case ui::vk::Escape:
      Close();
      break;
    case ui::vk::Left:
    case ui::vk::Up:
    case ui::vk::Right:
    case ui::vk::Down:
      ArrowKey();
      break;
    default:
      // Shift, Ctrl and Alt count as keys of their own.
      Umschalten();
      break;
  }
  // No control of the window ever gets a key going down.
  key = 0;
}

void QuoteWindowBase::Umschalten() {
  Paused = !Paused;
  Button1.SetCaption(Paused ? "Weiter" : "Halt");
}

void QuoteWindowBase::SpruchAnzeige() {
  Label1.SetCaption(shared::ZeroPadNumber(FileNumber, 3) + " # " +
                    shared::ZeroPadNumber(QuoteNumber, 3));
  ShowQuoteText();
  // Placed after the captions are set, because PlaceBottomRow derives the number label's left edge
  // from its width.
  SetzeLabel();
}

void QuoteWindowBase::SetzeLabel() {
  PlaceBottomRow(*this, Button1, Label1, &Label3);
}

void QuoteWindowBase::AnzeigeCountdown() {
  Label3.SetCaption(shared::ZeroPadNumber(ShownCount, 2) + "/" +
                    shared::ZeroPadNumber(Store().QuotesPerShow, 2) + " # " +
                    shared::ZeroPadNumber(SecondsLeft, 2));
}

MemoQuoteWindow::MemoQuoteWindow() : Memo1(*this) {
  Memo1.SetReadOnly(true);
  Memo1.SetFontHeight(kTextFontHeight);
  Memo1.SetWordWrap(true);
  Memo1.SetScrollBars(ui::ScrollStyle::AutoVertical);
  Memo1.SetText("Memo1");
  Memo1.SetBounds(24, 24, 864, 352);
  Memo1.SetTabOrder(0);
  Button1.SetTabOrder(1);

  OnKeyUp = [this](ui::Component& s, std::uint16_t& k, ui::ShiftState sh) { FormKeyUp(s, k, sh); };
  OnResize = [this](ui::Component& s) { FormResize(s); };
}

// FormKeyDown zeroes each key going down, so the memo gets no Ctrl+C of its own and the copy is
// made when C is released. Ctrl must still be held then.
void MemoQuoteWindow::FormKeyUp(ui::Component&, std::uint16_t& key, ui::ShiftState shift) {
  if (key == ui::vk::C && (shift & ui::ssCtrl) != 0) Memo1.CopyToClipboard();
}

void MemoQuoteWindow::FormResize(ui::Component&) {
  // Clamped before the memo is sized: a window made 300 wide is set back to 400, which gives a
  // memo width of 400 - 50 = 350.
  ClampQuoteWindowSize(*this, Button1, kBottomRoom, Memo1);
  Memo1.SetWidth(Width() - kMemoMargin);
  SetzeLabel();
}

void MemoQuoteWindow::ShowQuoteText() {
  Memo1.SetText(QuoteText);
}

}  // namespace viewer
