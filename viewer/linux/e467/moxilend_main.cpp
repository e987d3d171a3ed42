#include "viewer/linux/e467/moxilend_main.h"

#include <cstdlib>

#include "shared/quote_file.h"
#include "shared/range_marker.h"
#include "viewer/common/message_helpers.h"

// Quote files 1 to 41; Carvelin rewrites these digits in the program file.
PERNOVAL_DEFINE_RANGE_MARKER('0', '0', '1', '0', '4', '1')

namespace viewer::e467 {

QuoteLogic Quotes;
std::string ParameterText;

TForm1* Form1 = nullptr;
TForm2M* Form2M = nullptr;
TForm2L* Form2L = nullptr;
TForm3* Form3 = nullptr;

TForm1::TForm1() {
  SetBounds(274, 146, 1004, 622);
  SetCaption("Pernoval");
  // An error of the creation is reported like one of any event; the window lives on.
  ui::RunHandler([this] { myCreate(*this); });
}

void TForm1::myCreate(ui::Component&) {
  Quotes.SetStartValues();
  const shared::RangeDigits range = shared::ReadRangeMarker();
  Quotes.FirstFileNumber = shared::RangeBoundFromNumber(range.von);
  Quotes.LastFileNumber = shared::RangeBoundFromNumber(range.bis);
  // Chooses a file and counts its quotes, so that the choices have their bounds.
  Quotes.LoadQuote(false);
}

std::string TForm1::AboutText() const {
  return std::string("Pernoval Version 4.67") + "\n" + shared::RangeMarkerMakerText() +
         AboutHistoryText("\n");
}

QuoteEngine& TForm1::Store() {
  return Quotes;
}

void TForm1::ShowQuote(const std::string& text, std::int32_t file_number,
                       std::int32_t quote_number) {
  ShowQuoteWindow(text, file_number, quote_number);
}

void TForm1::miParaAnzeigenClick(ui::Component&) {
  ParameterText = Quotes.ParameterText();
  ShowInfo(ParameterText);
}

void TForm1::miEndeClick(ui::Component&) {
  switch (AskExitQuestion()) {
    case ui::mrYes:
      // At once, with the module finalisations; no further question.
      std::exit(0);
    case ui::mrNo:
    case ui::mrCancel:
      break;
    default:
      ShowUnexpectedResult();
      break;
  }
}

void ShowQuoteWindow(const std::string& text, std::int32_t file_number, std::int32_t quote_number) {
  Form2M->QuoteText = text;
  Form2M->FileNumberText = shared::ZeroPadNumber(file_number, 2);
  Form2M->QuoteNumberText = shared::ZeroPadNumber(quote_number, 3);
  Form2M->ShowModal();
}

void ShowInfo(const std::string& text) {
  viewer::ShowInfo(text);
}

void ShowCaptionedMessage(const std::string& caption, const std::string& text) {
  viewer::ShowCaptionedMessage(caption, text);
}

ui::ModalResult CaptionedMessageDialog(const std::string& caption, const std::string& text,
                                       ui::MsgDlgButtons buttons, std::int32_t helpContext) {
  return viewer::CaptionedMessageDialog(caption, text, buttons, helpContext);
}

}  // namespace viewer::e467
