#include "platform/special_folders.h"

#ifdef _WIN32
#include <shlobj.h>
#include <windows.h>

#include "platform/win_text.h"
#endif

namespace platform {

#ifdef _WIN32
namespace {
std::string LookUpProfileFolder() {
  wchar_t path[MAX_PATH + 1] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PROFILE | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, path)))
    return {};
  std::string folder = WideToAnsi(path);
  if (folder.empty()) return {};
  if (folder.back() != '\\') folder += '\\';
  return folder;
}
}  // namespace
#endif

std::string ProfileFolder() {
#ifdef _WIN32
  // The profile folder does not move while the program runs: once found, it is kept (the
  // shell's lookup is slow, and the data-folder search asks for it many times).
  static std::string found;
  if (found.empty()) found = LookUpProfileFolder();
  return found;
#else
  return {};
#endif
}

}  // namespace platform
