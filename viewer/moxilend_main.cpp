/*
 * Runs the main window of edition 4.81 on top of the shared menu. The constructor hands the file
 * range to QuoteServer and has it count a first file, so QuoteServer must exist before the window
 * is created. The first activation then opens the database or, on failure, switches off the menu
 * items that need it. Menu clicks go to QuoteServer, and its quote is shown through Form2, which
 * must exist by then.
 */
#include "viewer/moxilend_main.h"

#include "shared/range_marker.h"
#include "viewer/message_helpers.h"
#include "viewer/spruch_memo.h"
#include "viewer/zitate_server.h"

// Quote files 1 to 41; Carvelin rewrites these digits in the program file.
PERNOVAL_DEFINE_RANGE_MARKER('0', '0', '1', '0', '4', '1')

namespace viewer {

TForm1* Form1 = nullptr;

// The bounds, caption and events are set before myCreate, which extends the caption. pointer_bits
// affects only the displayed texts.
TForm1::TForm1(int pointer_bits) : pointer_bits_(pointer_bits) {
  SetBounds(304, 93, 981, 622);
  SetCaption("Pernoval");
  OnActivate = [this](ui::Component& s) { FormActivate(s); };
  OnClose = [this](ui::Component& s, ui::CloseAction& a) { FormClose(s, a); };
  myCreate(*this);
}

void TForm1::myCreate(ui::Component&) {
  // Appends to the caption set by the constructor, giving "Pernoval (64)".
  if (pointer_bits_ == 64) SetCaption(Caption() + " (64)");
  const shared::RangeDigits range = shared::ReadRangeMarker();
  // The bounds go in before LoadQuote, which chooses a file within them; with the marker above
  // they become 1 and 41.
  QuoteServer->FirstFileNumber = RangeBoundFromDigits(range.von);
  QuoteServer->LastFileNumber = RangeBoundFromDigits(range.bis);
  // Chooses a file and counts its quotes, so that the choices have their bounds.
  QuoteServer->LoadQuote(false);
}

// Tries to open the database until it is open. The two flags filter out activations caused by the
// window's own dialogs; without them, closing the failure message would bring up the same message
// again.
void TForm1::FormActivate(ui::Component&) {
  if (QuoteServer->DatabaseOpen) return;
  if (dialog_open_) return;
  // Skips a single activation; the next one is handled normally.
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

// Runs a dialog with dialog_open_ set, then works out whether the activation caused by its closing
// is still to come.
void TForm1::OwnDialog(const std::function<void()>& show) {
  // The destructor clears the flag even when show throws. The inner block ends its life before
  // Active is asked.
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

// Autor and Ende stay usable, so the program can still be left.
void TForm1::miMenueDeaktivieren() {
  miZeigen.SetEnabled(false);
  miNochmal.SetEnabled(false);
  mIParameter.SetEnabled(false);
}

void TForm1::FormClose(ui::Component&, ui::CloseAction& action) {
  ui::ModalResult answer = ui::mrNone;
  // Goes through OwnDialog so that answering No does not set off another database attempt in
  // FormActivate.
  OwnDialog([&answer] { answer = AskExitQuestion(); });
  ApplyExitAnswer(answer, action);
}

std::string TForm1::AboutText() const {
  const char* bits = pointer_bits_ == 64 ? "(64bit)" : "(32bit)";
  const char* crlf = "\r\n";
  // The leading std::string makes each + join text; two plain character pointers could not be
  // added.
  return std::string("Pernoval   Sprücheprogramm   V 4.81 ") + bits + " 04.12.2023   " +
         shared::RangeMarkerMakerText() + crlf + crlf +
         "Erstmals 2001 für 16-Bit-Windows geschrieben, mit einem älteren "
         "Entwicklungssystem eines anderen Herstellers." +
         crlf +
         "2017 mit der Entwicklungsumgebung der Plattform auf Linux Mint und "
         "32-Bit-Windows 7 portiert." +
         crlf + crlf + "Weitere Pläne: Umstellen von Datei auf SQLite," + crlf +
         "automatische Anzeige wie in den Programmausgaben für Android und für das Web.";
}

// LoadQuote(true) fetches a quote, unlike the call with false in myCreate, which only chooses and
// counts.
void TForm1::miZeigenClick(ui::Component&) {
  QuoteServer->LoadQuote(true);
  ShowQuoteWindow(QuoteServer->QuoteText, QuoteServer->FileNumber, QuoteServer->QuoteNumber);
}

// Shows the quote already in the store without loading; before the first one is loaded, the click
// does nothing.
void TForm1::miNochmalClick(ui::Component&) {
  if (!QuoteServer->QuoteLoaded) return;
  ShowQuoteWindow(QuoteServer->QuoteText, QuoteServer->FileNumber, QuoteServer->QuoteNumber);
}

void TForm1::miParaAnzeigenClick(ui::Component&) {
  ShowInfo(QuoteServer->ParameterText());
}
// From here on, each handler passes the click to one store operation and opens no quote window
// itself.
void TForm1::miDateiEingebenClick(ui::Component&) {
  QuoteServer->EnterFileNumber();
}
void TForm1::miDateiZufallClick(ui::Component&) {
  QuoteServer->RandomFile();
}
void TForm1::miDateiLetztesClick(ui::Component&) {
  QuoteServer->RestoreLastFile();
}
void TForm1::miSpruchEingebenClick(ui::Component&) {
  QuoteServer->EnterQuoteNumber();
}
void TForm1::miSpruchZufallClick(ui::Component&) {
  QuoteServer->RandomQuote();
}
void TForm1::miSpruchLetztesClick(ui::Component&) {
  QuoteServer->RestoreLastQuote();
}
void TForm1::miAbfolgeVorClick(ui::Component&) {
  QuoteServer->SequenceForward();
}
void TForm1::miAbfolgeZurueckClick(ui::Component&) {
  QuoteServer->SequenceBackward();
}
void TForm1::miAbfolgeBeideZufallClick(ui::Component&) {
  QuoteServer->BothRandom();
}
void TForm1::miAbfolgeBeidesLetztesClick(ui::Component&) {
  QuoteServer->BothRestoreLast();
}
// The fields are filled first because ShowModal returns only after the window has closed.
void ShowQuoteWindow(const std::string& text, std::int32_t file_number, std::int32_t quote_number) {
  Form2->QuoteText = text;
  Form2->FileNumber = file_number;
  Form2->QuoteNumber = quote_number;
  Form2->ShowModal();
}

}  // namespace viewer
