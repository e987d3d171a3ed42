#include "viewer/linux/e472/moxilend_main.h"

#include "shared/range_marker.h"
#include "viewer/linux/e472/spruch_anz_memo.h"
#include "viewer/linux/e472/zitate_server.h"

// Quote files 1 to 36; Carvelin rewrites these digits in the program file.
PERNOVAL_DEFINE_RANGE_MARKER('0', '0', '1', '0', '3', '6')

namespace viewer::e472 {

TForm1* Form1 = nullptr;

TForm1::TForm1(TPernoval& store) : store_(store) {
  SetBounds(305, 194, 981, 622);
  SetCaption("Pernoval");
  OnClose = [this](ui::Component& s, ui::CloseAction& a) { FormClose(s, a); };
  // An error of the creation is reported like one of any event; the window lives on.
  ui::RunHandler([this] { myCreate(*this); });
}

void TForm1::myCreate(ui::Component&) {
  TakeRangeAndCountFile();
}

void TForm1::FormClose(ui::Component&, ui::CloseAction& action) {
  ApplyExitAnswer(AskExitQuestion(), action);
}

std::string TForm1::AboutText() const {
  return std::string("Pernoval Version 4.72") + "\n" + shared::RangeMarkerMakerText() +
         AboutHistoryText("\n");
}

QuoteEngine& TForm1::Store() {
  return store_;
}

void TForm1::ShowQuote(const std::string& text, std::int32_t file_number,
                       std::int32_t quote_number) {
  ShowQuoteWindow(text, file_number, quote_number);
}

void ShowQuoteWindow(const std::string& text, std::int32_t file_number, std::int32_t quote_number) {
  Form2M->QuoteText = text;
  Form2M->FileNumber = file_number;
  Form2M->QuoteNumber = quote_number;
  Form2M->ShowModal();
}

}  // namespace viewer::e472
