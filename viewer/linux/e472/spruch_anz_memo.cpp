#include "viewer/linux/e472/spruch_anz_memo.h"

namespace viewer::e472 {

TForm2M* Form2M = nullptr;

TForm2M::TForm2M(QuoteEngine& store) : StoreQuoteWindow(store) {
  // Design sizes (client area); the components were placed by the base classes.
  Button1.SetBounds(96, 400, 66, 32);
  Label1.SetBounds(200, 400, 44, 20);
  Label3.SetBounds(272, 400, 44, 20);
  SetBounds(336, 289, 920, 452);
}

void TForm2M::ShowQuoteText() {
  Memo1.SetFontHeight(kQuoteFontHeight);
  MemoQuoteWindow::ShowQuoteText();
}

}  // namespace viewer::e472
