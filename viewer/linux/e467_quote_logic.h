// The quote logic of the Linux viewer 4.67. This edition has no quote store object: its
// quote state is one module-level QuoteLogic in the main window's module, and the main
// window's handlers work on it. The logic itself is the viewers' shared QuoteEngine with
// the traits of this edition (LF, Windows-1252 quote lines, seeded from the clock in
// whole seconds, Ctrl-Z an ordinary byte) and the quote folder looked up anew at every
// file choice, as in edition 4.72.
#pragma once

#include <string>

#include "viewer/quote_engine.h"

namespace viewer::e467 {

// Edition 4.67: LF, Windows-1252 quote lines, seeded from the clock in whole seconds,
// Ctrl-Z read as an ordinary byte, lines read whole; the next choices start at 1.
QuoteEditionTraits Edition467Traits();

// The test file by which a folder qualifies as the quote folder, whatever the range.
inline constexpr const char* kFolderTestFile = "zitate.001";

// The value of PERNOVAL (exactly that name, cut to 255 bytes) when it names a folder
// that holds zitate.001; otherwise empty.
std::string EnvQuoteFolder();

// documents/pernoval in the home folder (the run-time library's, as edition 4.72 reads
// it) when it holds zitate.001; otherwise empty.
std::string HomeQuoteFolder();

class QuoteLogic : public QuoteEngine {
 public:
  QuoteLogic();

  // The folder found at the last file choice, ending in "/"; empty: the current folder.
  std::string QuoteFolder;
  // QuoteFolder + "zitate" + FileExtension.
  std::string QuotePath;

 protected:
  std::string QuotePathFor(const std::string& file_name) override;
};

}  // namespace viewer::e467
