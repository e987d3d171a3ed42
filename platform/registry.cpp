/*
 * Reads one text value in two steps: a first query learns the type and size, a second fetches the
 * text into a buffer made to fit. Names go in through AnsiToWide and the text comes back through
 * WideToAnsi, so callers deal only in byte strings. The output is emptied before anything else, so
 * a false return leaves it empty.
 */
#include "platform/registry.h"

#ifdef _WIN32
#include <windows.h>

#include <vector>

#include "platform/win_text.h"
#endif

namespace platform {

#ifdef _WIN32

namespace {
// Closes the key on every way out.
class KeyHandle {
 public:
  KeyHandle() = default;
  ~KeyHandle() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  KeyHandle(const KeyHandle&) = delete;
  KeyHandle& operator=(const KeyHandle&) = delete;
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};
}  // namespace

bool ReadRegistryText(RegistryRoot root, const std::string& key_path, const std::string& value_name,
                      std::string& value) {
  value.clear();
  HKEY base = root == RegistryRoot::kLocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  KeyHandle key;
  std::wstring wide_key = AnsiToWide(key_path);
  if (RegOpenKeyExW(base, wide_key.c_str(), 0, KEY_READ, key.out()) != ERROR_SUCCESS) return false;
  std::wstring wide_name = AnsiToWide(value_name);
  DWORD type = 0;
  DWORD size = 0;
  LONG rc = RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type, nullptr, &size);
  if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
  // The value may change between the two queries; try again while it grows.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // One character more than the reported size, which also covers an odd byte count: 7 bytes give
    // 3 + 1 characters, room for 8 bytes.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    rc = RegQueryValueExW(key.get(), wide_name.c_str(), nullptr, &type,
                          reinterpret_cast<BYTE*>(buffer.data()), &got);
    if (rc == ERROR_MORE_DATA) {
      size = got;
      continue;
    }
    // The value may have been replaced by one of another type since the first query.
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    std::size_t chars = got / sizeof(wchar_t);
    // A stored text need not end in a zero, and may end in several.
    while (chars > 0 && buffer[chars - 1] == L'\0') --chars;
    value = WideToAnsi(std::wstring_view(buffer.data(), chars));
    return true;
  }
  return false;
}

#else

bool ReadRegistryText(RegistryRoot, const std::string&, const std::string&, std::string& value) {
  value.clear();
  return false;
}

#endif

}  // namespace platform
