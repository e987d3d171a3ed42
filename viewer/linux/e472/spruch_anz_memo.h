// spruch_anz_memo: the memo quote window of the Linux viewer 4.72. It works as the
// quote window of edition 4.81, with the 4.72 quote store, except that the arrow keys
// pause and resume like every other key but Esc, and that the memo shows every quote at
// font height 16.
#pragma once

#include "viewer/common/quote_window_base.h"

namespace viewer {
class QuoteEngine;
}

namespace viewer::e472 {

class TForm2M : public StoreQuoteWindow<MemoQuoteWindow> {
 public:
  static constexpr int kQuoteFontHeight = 16;

  // store: the quote store the window reads its timing from and loads quotes with.
  explicit TForm2M(QuoteEngine& store);

 protected:
  void ShowQuoteText() override;
};

// The memo quote window of the program, created by the program start.
extern TForm2M* Form2M;

}  // namespace viewer::e472
