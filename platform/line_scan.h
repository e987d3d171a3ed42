// The search for line ends in a text reader's buffer: the first LF, CR or (when it ends
// the file) byte 26 in a run of bytes. The widest vector instructions that the processor
// offers are chosen once at start; every build also has a plain variant.
#pragma once

#include <cstddef>
#include <vector>

namespace platform {

// Offset of the first LF, CR or (when ctrl_z_ends_file) byte 26 in [p, p + n); n when
// there is none.
using LineEndFinder = std::size_t (*)(const char* p, std::size_t n, bool ctrl_z_ends_file);

// The variant in use: the widest the processor runs.
LineEndFinder ChosenLineEndFinder();

struct LineEndFinderVariant {
  const char* name;
  LineEndFinder find;
};

// Every variant this processor runs, the plain byte-by-byte one first (for tests).
std::vector<LineEndFinderVariant> LineEndFinderVariants();

}  // namespace platform
