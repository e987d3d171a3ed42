/*
 * Fills in the edition's trait values and hands them to the shared folder-lookup engine; beyond
 * that choice the class defined here adds no behaviour.
 */
#include "viewer/linux/e467/quote_logic.h"

#include "platform/system.h"

namespace viewer::e467 {

QuoteEditionTraits Edition467Traits() {
  QuoteEditionTraits traits;
  traits.line_break = "\n";
  traits.line_to_utf8 = &AnsiLineToUtf8;
  traits.seed_random = &platform::RandomizeFromSeconds;
  traits.read_options.ctrl_z_ends_file = false;
  traits.read_options.cut_lines_255 = false;
  traits.new_choice_start = 1;
  return traits;
}

QuoteLogic::QuoteLogic() : FolderLookupEngine(Edition467Traits()) {}

}  // namespace viewer::e467
