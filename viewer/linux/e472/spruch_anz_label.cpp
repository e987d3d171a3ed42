#include "viewer/linux/e472/spruch_anz_label.h"

namespace viewer::e472 {

TForm2L* Form2L = nullptr;

namespace {
constexpr int kDesignFontHeight = 131;
}  // namespace

TForm2L::TForm2L(QuoteEngine& store) : Label2(*this), store_(store) {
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
  if (width < kMinimumWidth) width = kMinimumWidth;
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
  // Each size change below runs this handler again for the new size.
  if (Width() < kMinimumWidth) SetWidth(kMinimumWidth);
  const int minimumHeight = Button1.Height() + kResizeRoom + Label2.Height();
  if (Height() < minimumHeight) SetHeight(minimumHeight);
  SetzeLabel();
}

}  // namespace viewer::e472
