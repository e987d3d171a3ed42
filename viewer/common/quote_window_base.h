// The quote windows of the viewer: a window that shows one quote at a time with a label
// naming the file and quote numbers and a countdown label; a one-second timer counts
// down, has the quote store load a further quote when a quote's seconds have run out,
// and closes the window after QuotesPerShow quotes. The button and every key but Esc and
// the arrow keys pause and resume; Esc closes.
//
// QuoteWindowBase holds the countdown, the pause and the bottom-row layout, and
// MemoQuoteWindow the memo with its sizing and copying; the editions' quote windows
// differ only in their store, their keys and their quote display.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui.h"

namespace viewer {

class QuoteEngine;

// Everything a quote window does besides showing the quote text itself.
class QuoteWindowBase : public ui::Form {
 public:
  QuoteWindowBase();

  // Written by the caller before the window opens and by the timer after every load.
  std::int32_t FileNumber = 0;
  std::int32_t QuoteNumber = 0;
  std::string QuoteText;
  // Number of the quote within the current opening, 1 for the first.
  std::int32_t ShownCount = 0;
  std::int32_t SecondsLeft = 0;
  bool Paused = false;

  ui::Button Button1;
  ui::Label Label1;  // file and quote number
  ui::Label Label3;  // countdown
  ui::Timer Timer1;

  void FormShow(ui::Component& sender);
  void Timer1Timer(ui::Component& sender);
  void Button1Click(ui::Component& sender);
  void FormClose(ui::Component& sender, ui::CloseAction& action);
  virtual void FormKeyDown(ui::Component& sender, std::uint16_t& key, ui::ShiftState shift);

  // Toggles the pause; the button says what a click will do.
  void Umschalten();
  // Shows FileNumber, QuoteNumber and QuoteText.
  void SpruchAnzeige();
  // Places the button and the two labels in the bottom row.
  void SetzeLabel();
  // Writes the countdown label.
  void AnzeigeCountdown();

 protected:
  // The quote store the window reads its timing from and loads further quotes with.
  virtual QuoteEngine& Store() = 0;
  // Puts QuoteText into the window's text control.
  virtual void ShowQuoteText() = 0;
  // Esc closes the window; the arrow keys come here. Here: like every other key.
  virtual void ArrowKey() { Umschalten(); }
};

// A quote window whose text stands in a read-only memo that follows the window width.
class MemoQuoteWindow : public QuoteWindowBase {
 public:
  MemoQuoteWindow();

  ui::Memo Memo1;

  void FormKeyUp(ui::Component& sender, std::uint16_t& key, ui::ShiftState shift);
  void FormResize(ui::Component& sender);

  // Room for the bottom row below the memo: Button1 height + this + memo height.
  static constexpr int kBottomRoom = 63;
  // The memo is this much narrower than the window.
  static constexpr int kMemoMargin = 50;

 protected:
  void ShowQuoteText() override;
};

// A quote window that reads from the quote store it is given at its creation; Window is
// QuoteWindowBase or one of its bases for a quote display.
template <class Window>
class StoreQuoteWindow : public Window {
 protected:
  // store: the quote store the window reads its timing from and loads quotes with.
  explicit StoreQuoteWindow(QuoteEngine& store) : store_(store) {}
  QuoteEngine& Store() override { return store_; }

 private:
  QuoteEngine& store_;
};

}  // namespace viewer
