/*
 * Builds the main menu that the viewer's editions share and holds the parts their windows have in
 * common. The constructor runs BuildMenu, which gives the items their captions, ties clicks to the
 * handlers and hangs the items into a tree; an edition supplies its behaviour by overriding those
 * handlers. Closing takes two steps: AskExitQuestion gets the answer, and ApplyExitAnswer turns it
 * into the close action.
 */
#include "viewer/main_window_base.h"

#include "viewer/message_helpers.h"

namespace viewer {

// Reads the digits from left to right: "041" gives 0, then 4, then 41. An empty text or one with
// any other character, a sign or blank included, gives 1, while "000" gives 0. Up to nine digits
// fit the 32-bit value.
std::int32_t RangeBoundFromDigits(const std::string& digits) {
  if (digits.empty()) return 1;
  std::int32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 1;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Starts with two line breaks, so it can be appended straight to an edition's version line.
// TForm1::AboutText spells out the same sentences itself, so a change here does not reach that
// window.
std::string AboutHistoryText(const std::string& line_break) {
  const std::string& lb = line_break;
  return lb + lb +
         "Erstmals 2001 für 16-Bit-Windows geschrieben, mit einem älteren "
         "Entwicklungssystem eines anderen Herstellers." +
         lb +
         "2017 mit der Entwicklungsumgebung der Plattform auf Linux Mint und "
         "32-Bit-Windows 7 portiert." +
         lb + lb + "Weitere Pläne: Umstellen von Datei auf SQLite," + lb +
         "automatische Anzeige wie in den Programmausgaben für Android und für das Web.";
}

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
    // The entries without a handler are the ones that only open a submenu.
    if (e.handler != nullptr) {
      // Through the member pointer the call reaches the edition's override.
      auto handler = e.handler;
      // The handler is captured by value because the table is gone once BuildMenu returns. The
      // captured this ties the items to this one object, so the window must stay where it was
      // built.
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

// Only asks; the answer takes effect in ApplyExitAnswer.
ui::ModalResult MainWindowBase::AskExitQuestion() {
  return ui::MessageDlg(kExitQuestion, ui::MsgDlgType::Warning,
                        {ui::MsgDlgBtn::Yes, ui::MsgDlgBtn::No}, 0, ui::MsgDlgBtn::No);
}

// Yes leaves the action as the caller passed it, and No sets it to None, which keeps the window
// open. Any other answer is reported and also leaves the action unchanged.
void MainWindowBase::ApplyExitAnswer(ui::ModalResult answer, ui::CloseAction& action) {
  switch (answer) {
    case ui::mrYes:
      break;
    case ui::mrNo:
    // The question has no Cancel button, but this result counts as No.
    case ui::mrCancel:
      action = ui::CloseAction::None;
      break;
    default:
      ShowUnexpectedResult();
      break;
  }
}

}  // namespace viewer
