/*
 * Builds the main window's menu and turns each click into work on the quote store. A click runs
 * through a member pointer into a virtual handler, which asks Store() for the derived window's
 * engine. Zeigen loads a quote and shows it; the choice handlers change what the next Zeigen will
 * pick. TakeRangeAndCountFile has to run before the choices are used, because it supplies the file
 * range and the quote limit.
 */
#include "viewer/common/main_window_base.h"

#include "shared/range_marker.h"
#include "viewer/common/message_helpers.h"
#include "viewer/common/quote_engine.h"

namespace viewer {

std::string AboutHistoryText(const std::string& line_break) {
  const std::string& lb = line_break;
  // The two leading breaks end the caller's last line and leave one line empty, so the text put
  // before this one needs no break at its end.
  return lb + lb +
         "Erstmals 2001 für 16-Bit-Windows geschrieben, mit einem älteren "
         "Entwicklungssystem eines anderen Herstellers." +
         lb +
         "2017 mit der Entwicklungsumgebung der Plattform auf Linux Mint und "
         "32-Bit-Windows 7 portiert." +
         lb + lb + "Weitere Pläne: Umstellen von Datei auf SQLite," + lb +
         "automatische Anzeige wie in den Programmausgaben für Android und für das Web.";
}

// Store() is pure virtual here and the derived window does not exist yet while this constructor
// runs. So only the menu is built, and the work on the store waits in TakeRangeAndCountFile for
// the derived class to call.
MainWindowBase::MainWindowBase() {
  BuildMenu();
}

void MainWindowBase::BuildMenu() {
  struct Entry {
    ui::MenuItem& item;
    const char* caption;
    void (MainWindowBase::*handler)(ui::Component&);
  };
  const Entry entries[] = {
      {miZeigen, "Zeigen", &MainWindowBase::miZeigenClick},
      {miNochmal, "Nochmals", &MainWindowBase::miNochmalClick},
      {mIParameter, "Parameter", nullptr},
      {miParaAnzeigen, "Anzeigen", &MainWindowBase::miParaAnzeigenClick},
      {miParaDatei, "Sprüchedatei", nullptr},
      {miDateiEingeben, "Eingeben", &MainWindowBase::miDateiEingebenClick},
      {miDateiZufall, "Zufällige Auswahl", &MainWindowBase::miDateiZufallClick},
      {miDateiLetztes, "Zurücksetzen auf Letztes", &MainWindowBase::miDateiLetztesClick},
      {miParaSpruch, "Spruch", nullptr},
      {miSpruchEingeben, "Eingeben", &MainWindowBase::miSpruchEingebenClick},
      {miSpruchZufall, "Zufällige Auswahl", &MainWindowBase::miSpruchZufallClick},
      {miSpruchLetztes, "Zurücksetzen auf Letztes", &MainWindowBase::miSpruchLetztesClick},
      {miParaBeides, "Sprüchedatei und Spruch", nullptr},
      {miAbfolgeVor, "Spruchabfolge Vorwärts", &MainWindowBase::miAbfolgeVorClick},
      {miAbfolgeZurueck, "Spruchabfolge Rückwärts", &MainWindowBase::miAbfolgeZurueckClick},
      {miAbfolgeBeideZufall, "Beides Zufällige Auswahl",
       &MainWindowBase::miAbfolgeBeideZufallClick},
      {miAbfolgeBeidesLetztes, "Beides Zurück auf Letztes",
       &MainWindowBase::miAbfolgeBeidesLetztesClick},
      {miAutor, "Autor", &MainWindowBase::miAutorClick},
      {miEnde, "Ende", &MainWindowBase::miEndeClick},
  };
  for (const Entry& e : entries) {
    e.item.SetCaption(e.caption);
    // Entries without a handler are the heads of submenus; they get a caption but no OnClick.
    if (e.handler != nullptr) {
      // Through the member pointer the call reaches the edition's override.
      auto handler = e.handler;
      // The handler is captured by value because the table is gone once BuildMenu returns, before
      // a click can come.
      e.item.OnClick = [this, handler](ui::Component& s) { (this->*handler)(s); };
    }
  }

  miParaDatei.Add(miDateiEingeben);
  miParaDatei.Add(miDateiZufall);
  miParaDatei.Add(miDateiLetztes);
  miParaSpruch.Add(miSpruchEingeben);
  miParaSpruch.Add(miSpruchZufall);
  miParaSpruch.Add(miSpruchLetztes);
  miParaBeides.Add(miAbfolgeVor);
  miParaBeides.Add(miAbfolgeZurueck);
  miParaBeides.Add(miAbfolgeBeideZufall);
  miParaBeides.Add(miAbfolgeBeidesLetztes);
  mIParameter.Add(miParaAnzeigen);
  mIParameter.Add(miParaDatei);
  mIParameter.Add(miParaSpruch);
  mIParameter.Add(miParaBeides);

  MainMenu1.Add(miZeigen);
  MainMenu1.Add(miNochmal);
  MainMenu1.Add(mIParameter);
  MainMenu1.Add(miAutor);
  MainMenu1.Add(miEnde);
  SetMenu(&MainMenu1);
}

void MainWindowBase::miAutorClick(ui::Component&) {
  ShowCaptionedMessage("Autor", AboutText());
}

void MainWindowBase::miEndeClick(ui::Component&) {
  Close();
}

ui::ModalResult MainWindowBase::AskExitQuestion() {
  return ui::MessageDlg(kExitQuestion, ui::MsgDlgType::Warning,
                        {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, 0, ui::MsgDlgBtn::No);
}

void MainWindowBase::ApplyExitAnswer(ui::ModalResult answer, ui::CloseAction& action) {
  // Yes leaves action as the caller set it, so the close goes on as planned.
  switch (answer) {
    case ui::mrYes:
      break;
    case ui::mrNo:
    case ui::mrCancel:
      action = ui::CloseAction::None;
      break;
    default:
      ShowUnexpectedResult();
      break;
  }
}

void MainWindowBase::TakeRangeAndCountFile() {
  const shared::RangeDigits range = shared::ReadRangeMarker();
  QuoteEngine& store = Store();
  // The range must be in place before LoadQuote, which draws a random file from it when none is
  // chosen. Loading without text then sets QuoteLimit, the upper bound offered for quote numbers;
  // a read error leaves as platform::IoError.
  store.FirstFileNumber = shared::RangeBoundFromDigits(range.von);
  store.LastFileNumber = shared::RangeBoundFromDigits(range.bis);
  store.LoadQuote(false);
}

void MainWindowBase::miZeigenClick(ui::Component&) {
  QuoteEngine& store = Store();
  // Each load picks the file anew: with ChosenFile 0 another random file may come up, so the
  // numbers are taken after the load.
  store.LoadQuote(true);
  ShowQuote(store.QuoteText, store.FileNumber, store.QuoteNumber);
}

void MainWindowBase::miNochmalClick(ui::Component&) {
  QuoteEngine& store = Store();
  // The flag is false until a quote has been read and again after actions such as SequenceForward;
  // the click then does nothing.
  if (!store.QuoteLoaded) return;
  ShowQuote(store.QuoteText, store.FileNumber, store.QuoteNumber);
}

void MainWindowBase::miParaAnzeigenClick(ui::Component&) {
  ShowInfo(Store().ParameterText());
}
void MainWindowBase::miDateiEingebenClick(ui::Component&) {
  Store().EnterFileNumber();
}
void MainWindowBase::miDateiZufallClick(ui::Component&) {
  Store().RandomFile();
}
void MainWindowBase::miDateiLetztesClick(ui::Component&) {
  Store().RestoreLastFile();
}
void MainWindowBase::miSpruchEingebenClick(ui::Component&) {
  Store().EnterQuoteNumber();
}
void MainWindowBase::miSpruchZufallClick(ui::Component&) {
  Store().RandomQuote();
}
void MainWindowBase::miSpruchLetztesClick(ui::Component&) {
  Store().RestoreLastQuote();
}
void MainWindowBase::miAbfolgeVorClick(ui::Component&) {
  // Shows nothing itself; the step is taken at the next Zeigen.
  Store().SequenceForward();
}
void MainWindowBase::miAbfolgeZurueckClick(ui::Component&) {
  Store().SequenceBackward();
}
void MainWindowBase::miAbfolgeBeideZufallClick(ui::Component&) {
  Store().BothRandom();
}
void MainWindowBase::miAbfolgeBeidesLetztesClick(ui::Component&) {
  Store().BothRestoreLast();
}

}  // namespace viewer
