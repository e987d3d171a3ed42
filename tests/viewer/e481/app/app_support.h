// Test helpers of the viewer 4.81 that do not depend on a widgetset: the locator's
// platform for tests, and the helpers of every edition (a number chooser with a fixed
// answer, quote files whose quotes name themselves).
#pragma once

#include <cstdint>
#include <string>

#include "platform/textfile.h"
#include "tests/viewer/common/viewer_test_support.h"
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

// The helpers every edition's tests share.
using viewertest::FakeChooser;
using viewertest::QuoteFileBody;
using viewertest::QuoteTextOf;

}  // namespace apptest
