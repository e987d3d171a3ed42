// zitate_server: the quote store of the Linux viewer 4.72. The quote logic is the
// viewers' shared QuoteEngine; this edition reads quote files in code page 850, joins
// its texts with LF, seeds the random generator from the clock in whole seconds, and
// looks the quote folder up anew at every file choice: the folder named by PERNOVAL,
// else documents/pernoval in the home folder, each only when it holds "zitate.001",
// else the current folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/common/quote_engine.h"
#include "viewer/linux/lookup/folder_lookup.h"

namespace viewer::e472 {

// One quote line from code page 850 to UTF-8.
std::string OemLineToUtf8(std::string_view line);

// Edition 4.72: LF, code page 850 quote lines, seeded from the clock in whole seconds,
// Ctrl-Z an ordinary character, lines read whole, new choices starting at 1.
QuoteEditionTraits Edition472Traits();

// The quote folder is looked up as in every Linux edition.
using lookup::EnvQuoteFolder;
using lookup::FolderLookupEngine;
using lookup::HomeFolder;
using lookup::HomeQuoteFolder;

class TPernoval : public FolderLookupEngine {
 public:
  TPernoval();

  // The number with at least `width` digits, zeros in front; never cut.
  static std::string ZeroPadNumber(std::int32_t value, std::int32_t width);
};

// The one quote store of the program, created by ZitateServerInit.
extern TPernoval* QuoteServer;

// The module start-up: seeds the random generator, then creates QuoteServer.
void ZitateServerInit();

}  // namespace viewer::e472
