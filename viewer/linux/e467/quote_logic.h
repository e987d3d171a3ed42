// The quote logic of the Linux viewer 4.67. This edition has no quote store object: its
// quote state is one module-level QuoteLogic in the main window's module, and the main
// window's handlers work on it. The logic itself is the viewers' shared QuoteEngine with
// the traits of this edition (LF, Windows-1252 quote lines, seeded from the clock in
// whole seconds, Ctrl-Z an ordinary byte) and the quote folder looked up anew at every
// file choice, as in edition 4.72.
#pragma once

#include <string>

#include "viewer/common/quote_engine.h"
#include "viewer/linux/lookup/folder_lookup.h"

namespace viewer::e467 {

// Edition 4.67: LF, Windows-1252 quote lines, seeded from the clock in whole seconds,
// Ctrl-Z read as an ordinary byte, lines read whole; the next choices start at 1.
QuoteEditionTraits Edition467Traits();

// The quote folder is found as in edition 4.72: PERNOVAL, else documents/pernoval in the
// home folder, each when it holds zitate.001, else the current folder.
using lookup::EnvQuoteFolder;
using lookup::HomeQuoteFolder;

class QuoteLogic : public lookup::FolderLookupEngine {
 public:
  QuoteLogic();
};

}  // namespace viewer::e467
