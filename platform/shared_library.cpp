/*
 * Wraps the system's loader behind one opaque pointer: the SharedLibrary handed out is the HMODULE
 * or the dlopen handle itself under another type, so nothing is allocated for it. Load a library
 * first, look up functions through that pointer and unload it last, since the function pointers
 * are valid only while the library stays loaded.
 */
#include "platform/shared_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace platform {

#ifdef _WIN32

namespace {

std::wstring Utf8ToWide(const std::string& text) {
  if (text.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::wstring wide(size_t(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
  return wide;
}

}  // namespace

SharedLibrary* LoadSharedLibrary(const std::string& file_name) {
  if (file_name.empty()) return nullptr;
  HMODULE module =
      LoadLibraryExW(Utf8ToWide(file_name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
  return reinterpret_cast<SharedLibrary*>(module);
}

LibraryFunction FindLibraryFunction(SharedLibrary* library, const char* name) {
  if (library == nullptr) return nullptr;
  FARPROC proc = GetProcAddress(reinterpret_cast<HMODULE>(library), name);
  return reinterpret_cast<LibraryFunction>(proc);
}

void UnloadSharedLibrary(SharedLibrary* library) {
  if (library != nullptr) FreeLibrary(reinterpret_cast<HMODULE>(library));
}

#else

SharedLibrary* LoadSharedLibrary(const std::string& file_name) {
  // An empty name would give the program itself.
  if (file_name.empty()) return nullptr;
  // RTLD_NOW resolves undefined symbols here, so a missing one fails the load and not a later
  // call; RTLD_LOCAL keeps the library's symbols from libraries loaded afterwards.
  return static_cast<SharedLibrary*>(dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL));
}

LibraryFunction FindLibraryFunction(SharedLibrary* library, const char* name) {
  if (library == nullptr) return nullptr;
  return reinterpret_cast<LibraryFunction>(dlsym(library, name));
}

void UnloadSharedLibrary(SharedLibrary* library) {
  if (library != nullptr) dlclose(library);
}

#endif

}  // namespace platform
