// ZitateServer: the quote store of the Windows viewer 4.81. It is a data-folder locator
// itself (TPernovalDB) and reads its quote files from the locator's QuoteFolder; the
// quote logic is the viewers' shared QuoteEngine with the traits of this edition.
#pragma once

#include <string>
#include <string_view>

#include "viewer/common/quote_engine.h"
#include "viewer/e481/zitate_server_db.h"

namespace viewer {

// Edition 4.81: CR LF, Windows-1252 quote lines, seeded from the millisecond tick count,
// Ctrl-Z ends a quote file, lines read whole.
QuoteEditionTraits Edition481Traits();

class TPernoval : public TPernovalDB, public QuoteEngine {
 public:
  // Runs the locator's search first, then takes the store's start values.
  explicit TPernoval(const LocatorOptions& options = DefaultLocatorOptions());

 protected:
  // The quote file lies in QuoteFolder; its path is written to QuoteMarkerName, so that
  // the locator's next search seeks the folder that holds it.
  std::string QuotePathFor(const std::string& file_name) override;
};

// The one quote store of the program, created by the module start-up.
extern TPernoval* QuoteServer;

}  // namespace viewer
