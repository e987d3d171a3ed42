#include "viewer/linux/e467_quote_logic.h"

#include <cstdlib>

#include "platform/system.h"
#include "platform/textfile.h"
#include "viewer/linux/zitate_server.h"
#include "viewer/zitate_server.h"

namespace viewer::e467 {

namespace {
// A folder qualifies when it exists and holds the test file.
bool HoldsQuotes(const std::string& folder) {
  return platform::DirectoryExists(folder) && platform::FileExists(folder + "/" + kFolderTestFile);
}
}  // namespace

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

std::string EnvQuoteFolder() {
  // The run-time library hands the value over as a short string of at most 255 bytes.
  const char* value = std::getenv("PERNOVAL");
  const std::string folder = platform::Cut255(value != nullptr ? value : "");
  return HoldsQuotes(folder) ? folder : std::string();
}

std::string HomeQuoteFolder() {
  const std::string candidate = e472::HomeFolder() + "documents" + "/" + "pernoval";
  return HoldsQuotes(candidate) ? candidate : std::string();
}

QuoteLogic::QuoteLogic() : QuoteEngine(Edition467Traits()) {}

std::string QuoteLogic::QuotePathFor(const std::string& file_name) {
  QuoteFolder = EnvQuoteFolder();
  if (QuoteFolder.empty()) QuoteFolder = HomeQuoteFolder();
  if (!QuoteFolder.empty()) QuoteFolder += "/";
  QuotePath = QuoteFolder + file_name;
  return QuotePath;
}

}  // namespace viewer::e467
