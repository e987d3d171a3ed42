/*
 * Asks the Windows shell for the profile folder and returns it as a byte string to which a file
 * name can be appended directly.
 */
#include "platform/special_folders.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>

#include "platform/win_text.h"
#endif

namespace platform {

std::string ProfileFolder() {
#ifdef _WIN32
  wchar_t path[MAX_PATH + 1] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROFILE | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, path)))
    return {};
  std::string folder = WideToAnsi(path);
  if (folder.empty()) return {};
  // A drive's root, such as C:\, already ends in one.
  if (folder.back() != '\\') folder += '\\';
  return folder;
#else
  return {};
#endif
}

}  // namespace platform
