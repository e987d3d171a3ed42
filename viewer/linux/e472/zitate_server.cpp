/*
 * Configures the quote engine for this edition and publishes the one store through a global
 * pointer. QuoteServer is null until ZitateServerInit has run, so that call must come before any
 * use of the store.
 */
#include "viewer/linux/e472/zitate_server.h"

#include "platform/codepage.h"
#include "platform/system.h"
#include "shared/quote_file.h"

namespace viewer::e472 {

TPernoval* QuoteServer = nullptr;

std::string OemLineToUtf8(std::string_view line) {
  return platform::Cp850ToUtf8(line);
}

QuoteEditionTraits Edition472Traits() {
  QuoteEditionTraits traits;
  traits.line_break = "\n";
  traits.line_to_utf8 = &OemLineToUtf8;
  traits.seed_random = &platform::RandomizeFromSeconds;
  traits.read_options.ctrl_z_ends_file = false;
  traits.read_options.cut_lines_255 = false;
  traits.new_choice_start = 1;
  return traits;
}

TPernoval::TPernoval() : FolderLookupEngine(Edition472Traits()) {}

std::string TPernoval::ZeroPadNumber(std::int32_t value, std::int32_t width) {
  return shared::ZeroPadNumber(value, width);
}

void ZitateServerInit() {
  platform::RandomizeFromSeconds();
  // Built on the first call only; a later call would reseed the generator but keep the same store.
  static TPernoval server;
  QuoteServer = &server;
}

}  // namespace viewer::e472
