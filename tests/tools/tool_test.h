// Common helpers of the process-level tool tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/process.h"

namespace tooltest {

// Joins lines with CR LF after each one (the console programs' line end).
inline std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Runs a built tool in `dir` with the given parameters and options.
inline testsupport::RunResult Run(const std::string& tool, const testsupport::TempDir& dir,
                                  const std::vector<std::string>& args,
                                  testsupport::RunOptions options = {}) {
  if (options.cwd.empty()) options.cwd = dir.path();
  return testsupport::RunProgram(testsupport::ToolPath(tool), args, options);
}

}  // namespace tooltest
