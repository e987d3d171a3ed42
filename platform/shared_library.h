// Shared libraries loaded at run time by file name: a DLL on Windows, a shared object
// elsewhere.
#pragma once

#include <string>

namespace platform {

// A loaded library; opaque.
struct SharedLibrary;

// Any function of a library, before it is cast to its own type.
using LibraryFunction = void (*)();

// Loads the library `file_name` (UTF-8); nullptr when it cannot be loaded or the name is
// empty. On Windows the search covers the program's folder and the system folders, never
// the current folder; elsewhere it is the system's own search for a name without a slash.
SharedLibrary* LoadSharedLibrary(const std::string& file_name);

// The function `name` of a loaded library; nullptr when it has none.
LibraryFunction FindLibraryFunction(SharedLibrary* library, const char* name);

// The function `name` cast to the type of `fn`; true when the library has it.
template <typename Fn>
bool FindLibraryFunction(SharedLibrary* library, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(FindLibraryFunction(library, name));
  return fn != nullptr;
}

// Unloads a library loaded by LoadSharedLibrary; nullptr is ignored.
void UnloadSharedLibrary(SharedLibrary* library);

}  // namespace platform
