// The main window of the editions whose menu drives a quote store (4.81 and 4.72): every
// menu handler calls its one operation of the store; Zeigen and Nochmals hand the
// store's quote to the edition's quote window.
#pragma once

#include <cstdint>
#include <string>

#include "viewer/main_window_base.h"

namespace viewer {

class QuoteEngine;

class StoreMainWindow : public MainWindowBase {
 public:
  void miZeigenClick(ui::Component& sender) override;
  void miNochmalClick(ui::Component& sender) override;
  void miParaAnzeigenClick(ui::Component& sender) override;
  void miDateiEingebenClick(ui::Component& sender) override;
  void miDateiZufallClick(ui::Component& sender) override;
  void miDateiLetztesClick(ui::Component& sender) override;
  void miSpruchEingebenClick(ui::Component& sender) override;
  void miSpruchZufallClick(ui::Component& sender) override;
  void miSpruchLetztesClick(ui::Component& sender) override;
  void miAbfolgeVorClick(ui::Component& sender) override;
  void miAbfolgeZurueckClick(ui::Component& sender) override;
  void miAbfolgeBeideZufallClick(ui::Component& sender) override;
  void miAbfolgeBeidesLetztesClick(ui::Component& sender) override;

 protected:
  // The creation's work on the store: the file range from the range marker's digits,
  // then one file chosen and counted, so that the choices have their bounds.
  void TakeRangeAndCountFile();

  // The edition's quote store.
  virtual QuoteEngine& Store() = 0;
  // Shows a quote in the edition's quote window; returns when the window has closed.
  virtual void ShowQuote(const std::string& text, std::int32_t file_number,
                         std::int32_t quote_number) = 0;
};

}  // namespace viewer
