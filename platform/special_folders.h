// Windows special folders. On other systems every lookup answers "nothing found".
#pragma once

#include <string>

namespace platform {

// The user's profile folder (CSIDL_PROFILE, created when missing) with a trailing
// backslash, in the ANSI code page; empty when the lookup fails.
std::string ProfileFolder();

}  // namespace platform
