// The main window of the Linux viewer 4.67 (module moxilend_main) and the module state it
// works on. The menu is that of every edition; here the handlers carry the choice logic
// themselves, on the module's quote state Quotes. The module also holds ShowQuoteWindow,
// which shows one quote in the memo quote window, and this edition's message routines.
// Ende asks the exit question itself and ends the program on Yes; the window has no close
// handler, so the window manager's close box ends the program without a question.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui.h"
#include "viewer/common/box2.h"
#include "viewer/common/main_window_base.h"
#include "viewer/linux/e467/quote_logic.h"
#include "viewer/linux/e467/spruch_anz.h"

namespace viewer::e467 {

// The quote state of the run: choices, the file and quote read last, the per-load state.
// TForm1.myCreate gives it its start values.
extern QuoteLogic Quotes;
// The parameter display text built last.
extern std::string ParameterText;

// The choice handlers are those of every store-driven main window, here on the module's
// quote state Quotes.
class TForm1 : public MainWindowBase {
 public:
  TForm1();

  // Eight lines joined by LF, no line break after the last.
  std::string AboutText() const override;

  // The start values of the quote state, the range bounds, one file chosen and counted.
  void myCreate(ui::Component& sender);

  // Builds ParameterText and shows it.
  void miParaAnzeigenClick(ui::Component& sender) override;
  // The exit question; Yes ends the program at once with exit code 0.
  void miEndeClick(ui::Component& sender) override;

 protected:
  QuoteEngine& Store() override;
  void ShowQuote(const std::string& text, std::int32_t file_number,
                 std::int32_t quote_number) override;
};

// Shows one quote in Form2M, modally: the file number with two digits, the quote number
// with three. Returns when the window has closed.
void ShowQuoteWindow(const std::string& text, std::int32_t file_number, std::int32_t quote_number);

// This module's message routines: those that every edition shares.
void ShowInfo(const std::string& text);
void ShowCaptionedMessage(const std::string& caption, const std::string& text);
ui::ModalResult CaptionedMessageDialog(const std::string& caption, const std::string& text,
                                       ui::MsgDlgButtons buttons, std::int32_t helpContext);

// The windows of the program, created by the program start in this order.
extern TForm1* Form1;
extern TForm2M* Form2M;
extern TForm2L* Form2L;
extern TForm3* Form3;

}  // namespace viewer::e467
