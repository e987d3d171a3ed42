// What the main windows of all editions of the viewer share: the menu with its items,
// names and captions (every item with a handler calls the window's handler of the same
// name), the exit question "Programm beenden?" with what its answer means for the close,
// the about box under the caption "Autor", and the menu handlers on the edition's quote
// store (4.81, 4.72) or quote state (4.67): every choice handler calls its one operation
// of the store; Zeigen and Nochmals hand the store's quote to the edition's quote window.
// The editions differ in the store, the quote window, the about text and the window's form.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui.h"

namespace viewer {

class QuoteEngine;

inline constexpr const char* kExitQuestion = "Programm beenden?";

// The lines of the about text that all editions share, after the editions' own first
// lines: an empty line, where the program comes from, an empty line, the plans. Each line
// is preceded by `line_break`; no line break follows the last.
std::string AboutHistoryText(const std::string& line_break);

class MainWindowBase : public ui::Form {
 public:
  // Builds the menu and sets it as the window's main menu.
  MainWindowBase();

  ui::MainMenu MainMenu1;
  ui::MenuItem miZeigen;
  ui::MenuItem miNochmal;
  ui::MenuItem mIParameter;
  ui::MenuItem miParaAnzeigen;
  ui::MenuItem miParaDatei;
  ui::MenuItem miDateiEingeben;
  ui::MenuItem miDateiZufall;
  ui::MenuItem miDateiLetztes;
  ui::MenuItem miParaSpruch;
  ui::MenuItem miSpruchEingeben;
  ui::MenuItem miSpruchZufall;
  ui::MenuItem miSpruchLetztes;
  ui::MenuItem miParaBeides;
  ui::MenuItem miAbfolgeVor;
  ui::MenuItem miAbfolgeZurueck;
  ui::MenuItem miAbfolgeBeideZufall;
  ui::MenuItem miAbfolgeBeidesLetztes;
  ui::MenuItem miAutor;
  ui::MenuItem miEnde;

  // The edition's about text.
  virtual std::string AboutText() const = 0;

  virtual void miZeigenClick(ui::Component& sender);
  virtual void miNochmalClick(ui::Component& sender);
  virtual void miParaAnzeigenClick(ui::Component& sender);
  virtual void miDateiEingebenClick(ui::Component& sender);
  virtual void miDateiZufallClick(ui::Component& sender);
  virtual void miDateiLetztesClick(ui::Component& sender);
  virtual void miSpruchEingebenClick(ui::Component& sender);
  virtual void miSpruchZufallClick(ui::Component& sender);
  virtual void miSpruchLetztesClick(ui::Component& sender);
  virtual void miAbfolgeVorClick(ui::Component& sender);
  virtual void miAbfolgeZurueckClick(ui::Component& sender);
  virtual void miAbfolgeBeideZufallClick(ui::Component& sender);
  virtual void miAbfolgeBeidesLetztesClick(ui::Component& sender);
  // Shows the about text under the caption "Autor".
  virtual void miAutorClick(ui::Component& sender);
  // Closes the window; a close handler may ask the exit question.
  virtual void miEndeClick(ui::Component& sender);

  // The exit question: a warning with Yes and No, No the default; returns the answer.
  static ui::ModalResult AskExitQuestion();
  // What the answer means for a close under way: Yes lets it go on, No and Cancel stop
  // it, anything else shows "Fehler?" and lets it go on.
  static void ApplyExitAnswer(ui::ModalResult answer, ui::CloseAction& action);

 protected:
  // The creation's work on the store: the file range from the range marker's digits,
  // then one file chosen and counted, so that the choices have their bounds.
  void TakeRangeAndCountFile();

  // The edition's quote store.
  virtual QuoteEngine& Store() = 0;
  // Shows a quote in the edition's quote window; returns when the window has closed.
  virtual void ShowQuote(const std::string& text, std::int32_t file_number,
                         std::int32_t quote_number) = 0;

 private:
  void BuildMenu();
};

}  // namespace viewer
