// Test helpers of the viewer's windows that do not depend on a widgetset: the locator's
// platform for tests, a number chooser with a fixed answer, and quote files whose quotes
// name themselves.
#pragma once

#include <cstdint>
#include <string>

#include "platform/textfile.h"
#include "viewer/common/number_chooser.h"
#include "viewer/e481/zitate_server_db.h"

namespace apptest {

// The platform for the locator: the command-line parameters are the test's, everything
// else is the real file system; no registry, no environment, no profile folder.
class TestLocatorServices : public viewer::LocatorServices {
 public:
  std::string param1, param2;
  std::string ParamStr(int index) override {
    return index == 1 ? param1 : index == 2 ? param2 : "";
  }
  bool FileExists(const std::string& path) override { return platform::FileExists(path); }
  bool DirectoryExists(const std::string& path) override { return platform::DirectoryExists(path); }
  bool ReadRegistry(platform::RegistryRoot, const std::string&, const std::string&,
                    std::string&) override {
    return false;
  }
  std::string GetEnvironment(const std::string&) override { return {}; }
  std::string ProfileFolder() override { return {}; }
};

// A number chooser that answers with a value of the test's choosing and remembers what
// it was asked.
class FakeChooser : public viewer::NumberChooser {
 public:
  std::string caption;
  int shown = 0;
  std::int32_t answer = 0;
  void SetChooserCaption(const std::string& c) override { caption = c; }
  void ShowChooserModal() override {
    ++shown;
    Value = answer;
  }
};

// Quote file n holds `quotes` quotes; quote q of file n reads "Datei n Spruch q".
inline std::string QuoteFileBody(int n, int quotes) {
  std::string body;
  for (int q = 1; q <= quotes; ++q) {
    body += "Datei " + std::to_string(n) + " Spruch " + std::to_string(q) + "\r\n";
    body += "###\r\n";
  }
  return body;
}

inline std::string QuoteTextOf(int n, int q) {
  return "Datei " + std::to_string(n) + " Spruch " + std::to_string(q) + "\r\n";
}

}  // namespace apptest
