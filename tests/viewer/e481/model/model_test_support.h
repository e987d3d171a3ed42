// Helpers of the model tests that touch the running system: environment variables set
// for one test, unique file names, and the options of a locator on the real platform.
#pragma once

#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "platform/system.h"
#include "tests/support/process.h"
#include "tests/support/scoped.h"
#include "viewer/e481/zitate_server_db.h"

namespace modeltest {

using testsupport::ScopedEnv;

// A file name no other test process uses at the same time.
inline std::string UniqueName(const std::string& stem) {
#ifdef _WIN32
  unsigned long pid = GetCurrentProcessId();
#else
  unsigned long pid = static_cast<unsigned long>(getpid());
#endif
  return stem + "-" + std::to_string(pid) + "-" + std::to_string(platform::TickCountMs());
}

// Sets the program's parameters 1 and 2 (empty texts count as absent).
inline void SetParameters(const std::string& first, const std::string& second = {}) {
  std::string program = "moxilend";
  char* argv[] = {program.data(), const_cast<char*>(first.c_str()),
                  const_cast<char*>(second.c_str())};
  platform::SetCommandLine(3, argv);
}

// A locator on the running system that switches off `db` instead of QuoteDatabase.
inline viewer::LocatorOptions SystemOptions(viewer::TZitateDB& db) {
  viewer::LocatorOptions options = viewer::DefaultLocatorOptions();
  options.database = &db;
  return options;
}

}  // namespace modeltest
