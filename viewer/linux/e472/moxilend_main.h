// moxilend_main: the main window of the Linux viewer 4.72. The menu of all editions
// drives the 4.72 quote store; Zeigen and Nochmals show the quote in the memo quote
// window. There is no database and no activation check: every menu item stays enabled.
// The module also carries the message routines the edition uses.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui.h"
#include "viewer/common/main_window_base.h"
#include "viewer/common/message_helpers.h"

namespace viewer::e472 {

class TPernoval;

// The message routines of this edition (no ShowSystemMessage here).
using viewer::CaptionedMessageDialog;
using viewer::ShowCaptionedMessage;
using viewer::ShowInfo;

class TForm1 : public MainWindowBase {
 public:
  // store: the quote store the menu drives.
  explicit TForm1(TPernoval& store);

  // The text of the about box: eight lines joined by LF.
  std::string AboutText() const override;

  void myCreate(ui::Component& sender);
  void FormClose(ui::Component& sender, ui::CloseAction& action);

 protected:
  QuoteEngine& Store() override;
  void ShowQuote(const std::string& text, std::int32_t file_number,
                 std::int32_t quote_number) override;

 private:
  TPernoval& store_;
};

// Hands a quote to the memo quote window and shows it modally; returns when it has closed.
void ShowQuoteWindow(const std::string& text, std::int32_t file_number, std::int32_t quote_number);

// The main window of the program, created first by the program start.
extern TForm1* Form1;

}  // namespace viewer::e472
