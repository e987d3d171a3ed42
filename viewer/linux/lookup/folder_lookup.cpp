#include "viewer/linux/lookup/folder_lookup.h"

#include <cstdlib>

#include "platform/textfile.h"

namespace viewer::lookup {

namespace {
constexpr const char* kTestFileName = "zitate.001";

// The value of an environment variable, matched exactly; empty when unset.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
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
  return IfHoldsTestFile(platform::Cut255(Env("PERNOVAL")));
}

std::string HomeQuoteFolder() {
  return IfHoldsTestFile(HomeFolder() + "documents" + "/" + "pernoval");
}

std::string FolderLookupEngine::QuotePathFor(const std::string& file_name) {
  QuotePath.clear();
  QuoteFolder = EnvQuoteFolder();
  if (QuoteFolder.empty()) QuoteFolder = HomeQuoteFolder();
  // Appended also when the folder ends in "/" already; the file system reads "//" as one.
  if (!QuoteFolder.empty()) QuoteFolder += '/';
  QuotePath = QuoteFolder + file_name;
  return QuotePath;
}

}  // namespace viewer::lookup
