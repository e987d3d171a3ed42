// Read-only access to text values of the Windows registry. On other systems every read
// answers "nothing found".
#pragma once

#include <string>

namespace platform {

enum class RegistryRoot { kLocalMachine, kCurrentUser };

// Opens `key_path` below `root` read-only and reads the text value `value_name` (the
// empty name is the key's default value). True with the text in `value` when the key
// and a text value (REG_SZ or REG_EXPAND_SZ, not expanded) of that name exist; false
// for a missing key, a missing value or a value of another type. The key is always
// closed again. Texts are taken and given in the ANSI code page, like the file names
// of the programs.
bool ReadRegistryText(RegistryRoot root, const std::string& key_path, const std::string& value_name,
                      std::string& value);

}  // namespace platform
