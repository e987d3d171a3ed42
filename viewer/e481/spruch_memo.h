// SpruchMemo: the quote window. It shows one quote at a time in a read-only memo, with
// a label naming the file and quote numbers and a countdown label; a one-second timer
// counts down, has the quote store load a further quote when a quote's seconds have run
// out, and closes the window after QuotesPerShow quotes. The button and every key but Esc
// and the arrow keys pause and resume, the arrow keys jump to the next quote, Esc closes,
// Ctrl+C copies the memo's selection.
//
// The countdown, the pause and the bottom-row layout live in QuoteWindowBase and the memo
// with its sizing and copying in MemoQuoteWindow (viewer/quote_window_base.h), shared with
// the quote windows of the other editions.
#pragma once

#include <cstdint>
#include <string>

#include "ui/ui.h"
#include "viewer/common/quote_window_base.h"

namespace viewer {

// The quote window of edition 4.81, reading from the global QuoteServer.
class TForm2 : public MemoQuoteWindow {
 public:
  TForm2();

  // Makes the next tick move on to the next quote.
  void Naechster();

 protected:
  QuoteEngine& Store() override;
  void ArrowKey() override { Naechster(); }
};

// The one quote window of the program, created by the program start.
extern TForm2* Form2;

}  // namespace viewer
