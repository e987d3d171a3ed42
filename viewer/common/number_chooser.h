// What the quote logic needs of the number chooser window (Form3): the caller writes
// the caption, the bounds and the start value, shows the window modally and takes
// Value as the answer, however the window was closed.
#pragma once

#include <cstdint>
#include <string>

namespace viewer {

class NumberChooser {
 public:
  virtual ~NumberChooser() = default;

  std::int32_t LowerBound = 0;
  std::int32_t UpperBound = 0;
  std::int32_t Value = 0;

  virtual void SetChooserCaption(const std::string& caption) = 0;
  // Shows the window modally; returns when it has closed.
  virtual void ShowChooserModal() = 0;
};

}  // namespace viewer
