#include "platform/special_folders.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>

#include "platform/shared_library.h"
#include "platform/win_text.h"
#endif

namespace platform {

#ifdef _WIN32

namespace {

// SHGetFolderPathW of shell32.dll, loaded at the first lookup: the shell and the COM
// libraries it brings along are not loaded at the start of every program that links
// this library. nullptr when shell32.dll cannot be loaded. The library stays loaded.
decltype(&SHGetFolderPathW) FolderPathFunction() {
  static const decltype(&SHGetFolderPathW) function = [] {
    decltype(&SHGetFolderPathW) f = nullptr;
    FindLibraryFunction(LoadSharedLibrary("shell32.dll"), "SHGetFolderPathW", f);
    return f;
  }();
  return function;
}

}  // namespace

#endif

std::string ProfileFolder() {
#ifdef _WIN32
  const auto get_folder_path = FolderPathFunction();
  if (get_folder_path == nullptr) return {};
  wchar_t path[MAX_PATH + 1] = {};
  if (FAILED(get_folder_path(nullptr, CSIDL_PROFILE | CSIDL_FLAG_CREATE, nullptr,
                             SHGFP_TYPE_CURRENT, path)))
    return {};
  std::string folder = WideToAnsi(path);
  if (folder.empty()) return {};
  if (folder.back() != '\\') folder += '\\';
  return folder;
#else
  return {};
#endif
}

}  // namespace platform
