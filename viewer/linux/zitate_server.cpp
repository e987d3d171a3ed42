/*
 * Finds the folder that quote files are read from and creates the store that uses it. When asked
 * for a path, QuotePathFor tries the PERNOVAL folder, then the one under the home folder, and
 * otherwise leaves the bare file name, which is relative to the current folder. Both lookups
 * report failure as an empty string, which lets the steps chain. QuoteServer stays null until
 * ZitateServerInit has run.
 */
#include "viewer/linux/zitate_server.h"

#include <cstdlib>

#include "platform/codepage.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "shared/quote_file.h"

namespace viewer::e472 {

namespace {
constexpr const char* kTestFileName = "zitate.001";

// The value of an environment variable, matched exactly; empty when unset.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from a null pointer, hence the test; callers cannot tell an
  // unset variable from an empty one.
  return value != nullptr ? std::string(value) : std::string();
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// The folder when it exists and holds the test file; else empty.
std::string IfHoldsTestFile(const std::string& folder) {
  if (platform::DirectoryExists(folder) && platform::FileExists(folder + "/" + kTestFileName))
    return folder;
  return std::string();
}
}  // namespace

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

std::string HomeFolder() {
  const std::string home = Env("HOME");
  if (!home.empty()) return WithSlash(home);
  for (const char* name : {"TEMP", "TMP", "TMPDIR"}) {
    const std::string temp = Env(name);
    if (!temp.empty()) return WithSlash(temp);
  }
  return "/tmp/";
}

std::string EnvQuoteFolder() {
  // The cut comes before the test, so an overlong value is both checked and returned in its
  // shortened form.
  return IfHoldsTestFile(platform::Cut255(Env("PERNOVAL")));
}

std::string HomeQuoteFolder() {
  // HomeFolder ends in a slash on every path, so none is added before "documents".
  return IfHoldsTestFile(HomeFolder() + "documents" + "/" + "pernoval");
}

TPernoval::TPernoval() : FolderLookupEngine(Edition472Traits()) {}

std::string TPernoval::ZeroPadNumber(std::int32_t value, std::int32_t width) {
  return shared::ZeroPadNumber(value, width);
}

std::string FolderLookupEngine::QuotePathFor(const std::string& file_name) {
  QuotePath.clear();
  QuoteFolder = EnvQuoteFolder();
  if (QuoteFolder.empty()) QuoteFolder = HomeQuoteFolder();
  // Appended also when the folder ends in "/" already; the file system reads "//" as one.
  if (!QuoteFolder.empty()) QuoteFolder += '/';
  // With PERNOVAL set to a qualifying /q, the name zitate.007 becomes /q/zitate.007.
  QuotePath = QuoteFolder + file_name;
  return QuotePath;
}

void ZitateServerInit() {
  platform::RandomizeFromSeconds();
  // Lives until the program ends.
  static TPernoval server;
  QuoteServer = &server;
}

}  // namespace viewer::e472
