// The quote folder of the Linux editions (4.72 and 4.67), looked up anew at every file
// choice: the folder named by PERNOVAL, else documents/pernoval in the home folder, each
// only when it holds "zitate.001", else the current folder.
#pragma once

#include <string>

#include "viewer/common/quote_engine.h"

namespace viewer::lookup {

// The run-time library's home folder: HOME with "/" appended when it lacks one; when
// HOME is unset or empty, the first non-empty of TEMP, TMP and TMPDIR, else "/tmp/",
// likewise ending in "/".
std::string HomeFolder();

// The value of PERNOVAL (the name in upper case only, the value cut to 255 bytes) when it
// names a folder that holds "zitate.001"; else empty.
std::string EnvQuoteFolder();
// documents/pernoval in the home folder when it holds "zitate.001"; else empty.
std::string HomeQuoteFolder();

// The shared engine with the quote folder of the Linux editions, looked up anew at every
// file choice.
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

}  // namespace viewer::lookup
