/*
 * Joins the folder search to the shared quote engine, which gets its file paths from the folder
 * that the search found.
 */
#include "viewer/e481/zitate_server.h"

#include "platform/codepage.h"
#include "platform/system.h"

namespace viewer {

TPernoval* QuoteServer = nullptr;

QuoteEditionTraits Edition481Traits() {
  QuoteEditionTraits traits;
  traits.line_break = "\r\n";
  traits.line_to_utf8 = &AnsiLineToUtf8;
  traits.seed_random = &platform::RandomizeFromTick;
  traits.read_options.ctrl_z_ends_file = true;
  traits.read_options.cut_lines_255 = false;
  traits.new_choice_start = 0;
  return traits;
}

// TPernovalDB is the first base in the class, so its search has finished before the engine is
// built.
TPernoval::TPernoval(const LocatorOptions& options)
    : TPernovalDB(options), QuoteEngine(Edition481Traits()) {}

std::string TPernoval::QuotePathFor(const std::string& file_name) {
  QuoteMarkerName = JoinPath(QuoteFolder, file_name);
  return QuoteMarkerName;
}

}  // namespace viewer
