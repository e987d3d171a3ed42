#include "viewer/linux/e472/spruch_anz_label.h"

#include "viewer/common/quote_window_layout.h"

namespace viewer::e472 {

TForm2L* Form2L = nullptr;

namespace {
constexpr int kDesignFontHeight = 131;
}  // namespace

TForm2L::TForm2L(QuoteEngine& store) : StoreQuoteWindow(store), Label2(*this) {
  // Design sizes (client area); the button and the two number labels were made by the base.
  Label1.SetBounds(200, 392, 44, 20);
  Button1.SetBounds(96, 392, 66, 32);
  Button1.SetTabOrder(0);
  Label2.SetWordWrap(true);
  Label2.SetFontHeight(kDesignFontHeight);
  Label2.SetCaption("Label2");
  Label2.SetBounds(32, 24, 284, 131);
  Label3.SetBounds(264, 392, 44, 20);
  SetBounds(336, 289, 918, 450);
  OnResize = [this](ui::Component& s) { FormResize(s); };
}

void TForm2L::ShowQuoteText() {
  Label2.SetFontHeight(kQuoteFontHeight);
  Label2.SetCaption(QuoteText);
  // The label has kept its width and taken the height of the wrapped text.
  int width = Label2.Width() + kLabelMargin;
  if (width < kQuoteWindowMinimumWidth) width = kQuoteWindowMinimumWidth;
  SetWidth(width);
  SetHeight(Label2.Height() + Button1.Height() + kShowRoom);
}

void TForm2L::FormKeyDown(ui::Component& sender, std::uint16_t& key, ui::ShiftState shift) {
  if (key == ui::vk::Escape) {
    Close();
    return;
  }
  QuoteWindowBase::FormKeyDown(sender, key, shift);
}

void TForm2L::FormResize(ui::Component&) {
  ClampQuoteWindowSize(*this, Button1, kResizeRoom, Label2);
  SetzeLabel();
}

}  // namespace viewer::e472
