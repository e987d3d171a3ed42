#include "viewer/e481/moxilend_main.h"

#include "shared/range_marker.h"
#include "viewer/common/message_helpers.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/zitate_server.h"

// Quote files 1 to 41; Carvelin rewrites these digits in the program file.
PERNOVAL_DEFINE_RANGE_MARKER('0', '0', '1', '0', '4', '1')

namespace viewer {

TForm1* Form1 = nullptr;

TForm1::TForm1(int pointer_bits) : pointer_bits_(pointer_bits) {
  SetBounds(304, 93, 981, 622);
  SetCaption("Pernoval");
  OnActivate = [this](ui::Component& s) { FormActivate(s); };
  OnClose = [this](ui::Component& s, ui::CloseAction& a) { FormClose(s, a); };
  // An error of the creation is reported like one of any event; the window lives on.
  ui::RunHandler([this] { myCreate(*this); });
}

void TForm1::myCreate(ui::Component&) {
  if (pointer_bits_ == 64) SetCaption(Caption() + " (64)");
  TakeRangeAndCountFile();
}

void TForm1::FormActivate(ui::Component&) {
  if (QuoteServer->DatabaseOpen) return;
  if (dialog_open_) return;
  if (skip_next_activation_) {
    skip_next_activation_ = false;
    return;
  }
  bool ok = QuoteServer->CheckDatabase(kDatabaseFileName);
  if (ok) ok = QuoteServer->OpenDatabase();
  if (ok) return;

  OwnDialog([] { ShowInfo(kDatabaseFailureText); });
  miMenueDeaktivieren();
}

void TForm1::OwnDialog(const std::function<void()>& show) {
  struct Open {
    bool& flag;
    explicit Open(bool& f) : flag(f) { flag = true; }
    ~Open() { flag = false; }
  };
  {
    Open open(dialog_open_);
    show();
  }
  // Closing the dialog makes this window active again. When it is active already, that
  // activation came while the dialog was open; otherwise it is still on its way.
  skip_next_activation_ = !Active();
}

void TForm1::miMenueDeaktivieren() {
  miZeigen.SetEnabled(false);
  miNochmal.SetEnabled(false);
  mIParameter.SetEnabled(false);
}

void TForm1::FormClose(ui::Component&, ui::CloseAction& action) {
  ui::ModalResult answer = ui::mrNone;
  OwnDialog([&answer] { answer = AskExitQuestion(); });
  ApplyExitAnswer(answer, action);
  if (action != ui::CloseAction::None) return;
  // The window stays: the activation that the question's closing brings checks like any
  // other. When it came while the question was open, the check runs now.
  skip_next_activation_ = false;
  if (Active()) FormActivate(*this);
}

std::string TForm1::AboutText() const {
  const char* bits = pointer_bits_ == 64 ? "(64bit)" : "(32bit)";
  return std::string("Pernoval   Sprücheprogramm   V 4.81 ") + bits + " 04.12.2023   " +
         shared::RangeMarkerMakerText() + AboutHistoryText("\r\n");
}

QuoteEngine& TForm1::Store() {
  return *QuoteServer;
}

void TForm1::ShowQuote(const std::string& text, std::int32_t file_number,
                       std::int32_t quote_number) {
  ShowQuoteWindow(text, file_number, quote_number);
}

void ShowQuoteWindow(const std::string& text, std::int32_t file_number, std::int32_t quote_number) {
  Form2->QuoteText = text;
  Form2->FileNumber = file_number;
  Form2->QuoteNumber = quote_number;
  Form2->ShowModal();
}

}  // namespace viewer
