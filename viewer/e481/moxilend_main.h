// Moxilend_main: the main window of the Windows viewer. A plain window with a menu: Zeigen
// and Nochmals show quotes in the quote window, Parameter shows and changes the quote
// store's choices, Autor shows the about text and Ende ends the program after the exit
// question. Every activation checks the database until it is open and disables the
// quote commands when the check fails.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/ui.h"
#include "viewer/common/main_window_base.h"

namespace viewer {

// The database file that the activation checks.
inline constexpr const char* kDatabaseFileName = "dbZitate.s3db";
inline constexpr const char* kDatabaseFailureText = "Datenbank Fehler???  Disable Menü";

class TForm1 : public MainWindowBase {
 public:
  // pointer_bits: 64 or 32, the build the window describes in its caption and about text.
  explicit TForm1(int pointer_bits = static_cast<int>(sizeof(void*) * 8));

  int PointerBits() const { return pointer_bits_; }
  // The text of the about box: seven lines joined by CR LF.
  std::string AboutText() const override;

  void myCreate(ui::Component& sender);
  void FormActivate(ui::Component& sender);
  void FormClose(ui::Component& sender, ui::CloseAction& action);
  void miMenueDeaktivieren();

 protected:
  QuoteEngine& Store() override;
  void ShowQuote(const std::string& text, std::int32_t file_number,
                 std::int32_t quote_number) override;

 private:
  // Shows a dialog of the window's own (the failure message, the exit question) so
  // that the activation its closing brings back runs no check: without this, the closing
  // of the failure message would check again and show it again, without end.
  void OwnDialog(const std::function<void()>& show);

  int pointer_bits_;
  // One of the window's own dialogs is open: activations meanwhile run no check.
  bool dialog_open_ = false;
  // The activation that the closing of such a dialog brings back is still to come.
  bool skip_next_activation_ = false;
};

// Hands a quote to the quote window and shows it modally; returns when it has closed.
void ShowQuoteWindow(const std::string& text, std::int32_t file_number, std::int32_t quote_number);

// The main window of the program, created first by the program start.
extern TForm1* Form1;

}  // namespace viewer
