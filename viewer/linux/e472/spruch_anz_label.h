// spruch_anz_label: the label quote window of the Linux viewer 4.72. It counts down,
// pauses and loads further quotes as the memo quote window does, but shows the quote in
// a word-wrapped label at font height 16 and sizes the window to that label before every
// quote. It copies nothing to the clipboard.
#pragma once

#include "viewer/common/quote_window_base.h"

namespace viewer {
class QuoteEngine;
}

namespace viewer::e472 {

class TForm2L : public StoreQuoteWindow<QuoteWindowBase> {
 public:
  static constexpr int kQuoteFontHeight = 16;
  // The window is this much wider than the quote label.
  static constexpr int kLabelMargin = 66;
  // Room below the quote label when the window sizes itself: label + button + this.
  static constexpr int kShowRoom = 72;
  // Least room below the quote label on a resize: label + button + this.
  static constexpr int kResizeRoom = 55;

  // store: the quote store the window reads its timing from and loads quotes with.
  explicit TForm2L(QuoteEngine& store);

  ui::Label Label2;  // the quote

  void FormResize(ui::Component& sender);
  // Esc closes the window and keeps its key; every other key as in the memo window.
  void FormKeyDown(ui::Component& sender, std::uint16_t& key, ui::ShiftState shift) override;

 protected:
  void ShowQuoteText() override;
};

// The label quote window of the program, created by the program start.
extern TForm2L* Form2L;

}  // namespace viewer::e472
