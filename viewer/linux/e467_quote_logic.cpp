#include "viewer/linux/e467_quote_logic.h"

#include <cstdlib>

#include "platform/system.h"
#include "platform/textfile.h"
#include "viewer/zitate_server.h"

namespace viewer::e467 {

namespace {
// The run-time library hands the environment value over as a short string.
constexpr std::size_t kMaxEnvValue = 255;

std::string EnvValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(value) : std::string();
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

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

std::string HomeFolder() {
  std::string home = EnvValue("HOME");
  if (!home.empty()) return WithSlash(home);
  for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
    std::string temp = EnvValue(name);
    if (!temp.empty()) return WithSlash(temp);
  }
  return "/tmp/";
}

std::string EnvQuoteFolder() {
  std::string value = EnvValue("PERNOVAL");
  if (value.size() > kMaxEnvValue) value.resize(kMaxEnvValue);
  return HoldsQuotes(value) ? value : std::string();
}

std::string HomeQuoteFolder() {
  const std::string candidate = HomeFolder() + "documents" + "/" + "pernoval";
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
