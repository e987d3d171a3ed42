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

#include "viewer/quote_engine.h"

namespace viewer::e472 {

// One quote line from code page 850 to UTF-8.
std::string OemLineToUtf8(std::string_view line);

// Edition 4.72: LF, code page 850 quote lines, seeded from the clock in whole seconds,
// Ctrl-Z an ordinary character, lines read whole, new choices starting at 1.
QuoteEditionTraits Edition472Traits();

// The run-time library's home folder: HOME with "/" appended when it lacks one; when
// HOME is unset or empty, the first non-empty of TEMP, TMP and TMPDIR, else "/tmp/",
// likewise ending in "/".
std::string HomeFolder();

// The value of PERNOVAL (the name in upper case only, the value cut to 255 bytes) when it
// names a folder that holds "zitate.001"; else empty.
std::string EnvQuoteFolder();
// documents/pernoval in the home folder when it holds "zitate.001"; else empty.
std::string HomeQuoteFolder();

// The shared engine with the quote folder of the Linux editions (4.72 and 4.67), looked
// up anew at every file choice.
class FolderLookupEngine : public QuoteEngine {
 public:
  explicit FolderLookupEngine(const QuoteEditionTraits& traits) : QuoteEngine(traits) {}

  // The folder found at the last file choice, with "/" appended; empty = current folder.
  std::string QuoteFolder;
  // QuoteFolder + "zitate" + FileExtension: the path of the current quote file.
  std::string QuotePath;

 protected:
  std::string QuotePathFor(const std::string& file_name) override;
};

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
