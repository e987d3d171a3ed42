/*
 * Drives and reads native windows from inside the test's own thread. Key, menu and dialog input is
 * posted and takes effect when a message loop runs, either Pump or the loop of an open dialog,
 * while clicks are sent and handled before the call returns. Work for a moment when a modal loop
 * blocks the test is queued by Later in a map keyed by timer id, and LaterProc takes it out and
 * runs it. When repeats a check on top of that until it holds or the time is used up.
 */
#include "win32_driver.h"

#include <map>
#include <memory>
#include <ostream>

namespace wintest {

std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{" << b.left << "," << b.top << " " << b.width << "x" << b.height << "}";
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  // The first call only measures. Because the length is passed explicitly, no terminator is
  // counted: "Wählen" is 7 bytes and gives 6 units. A length of 0 makes the API fail, hence the
  // early return above.
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring w(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
  return w;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::string DisplayProblem() {
  wchar_t display[256];
  if (GetEnvironmentVariableW(L"DISPLAY", display, 256) == 0) {
    // Under Wine the X display is needed; on real Windows there is always a desktop.
    if (GetModuleHandleW(L"ntdll.dll") &&
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
      return "no DISPLAY for Wine's X11 driver";
  }
  HWND probe = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  if (!probe) return "no window can be created (no display driver)";
  DestroyWindow(probe);
  return {};
}

std::string Text(HWND h) {
  int n = GetWindowTextLengthW(h);
  std::wstring w(n + 1, L'\0');
  n = GetWindowTextW(h, w.data(), n + 1);
  // The length asked for first can be larger than the text, so the string is cut to what was
  // really copied, which also drops the terminator.
  w.resize(n);
  return Utf8(w);
}

std::wstring ClassName(HWND h) {
  wchar_t buf[128];
  int n = GetClassNameW(h, buf, 128);
  return std::wstring(buf, n);
}

SIZE TextExtent(HWND control, const std::wstring& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size;
}

int RequestedFontHeight(HWND control) {
  LOGFONTW lf{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof lf, &lf);
  return int(lf.lfHeight);
}

bool Enabled(HWND h) {
  return IsWindowEnabled(h) != FALSE;
}
bool Visible(HWND h) {
  // Reads the window's own style bit; IsWindowVisible would also be false while a parent is
  // hidden.
  return (GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE) != 0;
}

Box ChildBox(HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return {int(r.left), int(r.top), int(r.right - r.left), int(r.bottom - r.top)};
}

Box FormBox(HWND top) {
  RECT w, c;
  GetWindowRect(top, &w);
  GetClientRect(top, &c);
  return {int(w.left), int(w.top), int(c.right), int(c.bottom)};
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

HWND ChildByText(HWND parent, const std::string& text) {
  for (HWND c : Children(parent))
    if (Text(c) == text) return c;
  return nullptr;
}

HWND ChildByClass(HWND parent, const wchar_t* cls, int index) {
  for (HWND c : Children(parent))
    if (lstrcmpiW(ClassName(c).c_str(), cls) == 0 && index-- == 0) return c;
  return nullptr;
}

namespace {
std::function<void(int)>& PumpFunction() {
  static std::function<void(int)> pump;
  return pump;
}
}  // namespace

void SetPump(std::function<void(int ms)> pump) {
  PumpFunction() = std::move(pump);
}

void Pump(int ms) {
  if (PumpFunction()) {
    PumpFunction()(ms);
    return;
  }
  DWORD start = GetTickCount();
  MSG msg;
  // The body runs before the time is checked, so even 0 ms empties the queue. The unsigned
  // difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32.
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() - start < DWORD(ms));
}

namespace {

std::map<UINT_PTR, std::function<void()>>& Pending() {
  static std::map<UINT_PTR, std::function<void()>> pending;
  return pending;
}

void CALLBACK LaterProc(HWND, UINT, UINT_PTR id, DWORD) {
  // A Windows timer repeats, so it is stopped first to make the call happen once.
  KillTimer(nullptr, id);
  auto it = Pending().find(id);
  if (it == Pending().end()) return;
  // The entry is removed before the call, because fn may queue more work or enter a nested loop
  // that changes the map.
  auto fn = std::move(it->second);
  Pending().erase(it);
  fn();
}

void SetModifiers(unsigned mods) {
  BYTE ks[256];
  GetKeyboardState(ks);
  // The high bit means down. Both the general and the left key are written, and a modifier not
  // asked for is released.
  auto set = [&](int vk, int left, bool down) { ks[vk] = ks[left] = down ? 0x80 : 0; };
  set(VK_SHIFT, VK_LSHIFT, mods & kShift);
  set(VK_CONTROL, VK_LCONTROL, mods & kCtrl);
  set(VK_MENU, VK_LMENU, mods & kAlt);
  SetKeyboardState(ks);
}

LPARAM KeyLParam(UINT vk, bool up) {
  // Bit 0 is a repeat count of one and the scan code starts at bit 16; a release also sets the
  // bits for previously down and for going up. Scan code 0x2D gives 0x002D0001 down and 0xC02D0001
  // up.
  LPARAM lp = 1 | (LPARAM(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16);
  if (up) lp |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
  return lp;
}

HWND KeyTarget() {
  HWND f = GetFocus();
  return f ? f : GetActiveWindow();
}

// Walks one menu level per caption and returns the menu that holds the last item, with its
// position in pos. A missing caption, an item without a submenu in the middle of the path or an
// empty path gives null and leaves pos alone.
HMENU SubmenuAt(HWND form, const std::vector<std::string>& path, int* pos) {
  HMENU menu = GetMenu(form);
  for (size_t i = 0; menu && i < path.size(); ++i) {
    int n = GetMenuItemCount(menu), found = -1;
    for (int k = 0; k < n && found < 0; ++k) {
      wchar_t buf[256];
      int len = GetMenuStringW(menu, k, buf, 256, MF_BYPOSITION);
      if (Utf8(std::wstring(buf, len)) == path[i]) found = k;
    }
    if (found < 0) return nullptr;
    if (i + 1 == path.size()) {
      *pos = found;
      return menu;
    }
    menu = GetSubMenu(menu, found);
  }
  return nullptr;
}

}  // namespace

void Later(int ms, std::function<void()> fn) {
  // Without a window SetTimer picks the id itself. Storing fn afterwards is in time, as the timer
  // is delivered only when this thread next runs its messages.
  UINT_PTR id = SetTimer(nullptr, 0, UINT(ms < 1 ? 1 : ms), LaterProc);
  Pending()[id] = std::move(fn);
}

void When(std::function<bool()> pred, std::function<void()> fn, int timeout_ms) {
  if (pred()) {
    fn();
    return;
  }
  // Gives up silently: fn is then not called, so a caller has to notice that itself. With 5000 ms
  // there are about 500 tries, 10 ms apart.
  if (timeout_ms <= 0) return;
  Later(10, [pred = std::move(pred), fn = std::move(fn), timeout_ms]() mutable {
    When(std::move(pred), std::move(fn), timeout_ms - 10);
  });
}

void KeyDown(UINT vk, unsigned mods) {
  SetModifiers(mods);
  UINT msg = (mods & kAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
  PostMessageW(KeyTarget(), msg, vk, KeyLParam(vk, false));
}

void KeyUp(UINT vk, unsigned mods) {
  SetModifiers(mods);
  UINT msg = (mods & kAlt) ? WM_SYSKEYUP : WM_KEYUP;
  PostMessageW(KeyTarget(), msg, vk, KeyLParam(vk, true));
}

void Key(UINT vk, unsigned mods) {
  KeyDown(vk, mods);
  Pump(20);
  KeyUp(vk, mods);
  Pump(20);
  // KeyDown and KeyUp leave the modifiers set for the loop that takes the keys; after the last
  // Pump they can be released.
  SetModifiers(kNone);
}

void Click(HWND control) {
  RECT r;
  GetClientRect(control, &r);
  LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
  SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(control, WM_LBUTTONUP, 0, at);
}

void MenuCommand(HWND form, UINT id) {
  PostMessageW(form, WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

UINT MenuItemId(HWND form, const std::vector<std::string>& path) {
  int pos = 0;
  HMENU m = SubmenuAt(form, path, &pos);
  if (!m) return 0;
  UINT id = GetMenuItemID(m, pos);
  // GetMenuItemID gives -1 for an item that opens a submenu; callers see 0, as for a missing one.
  return id == UINT(-1) ? 0 : id;
}

bool MenuItemEnabled(HWND form, const std::vector<std::string>& path) {
  int pos = 0;
  HMENU m = SubmenuAt(form, path, &pos);
  if (!m) return false;
  return (GetMenuState(m, pos, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)) == 0;
}

void ResizeClient(HWND top, int width, int height) {
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, DWORD(GetWindowLongW(top, GWL_STYLE)), GetMenu(top) != nullptr,
                     DWORD(GetWindowLongW(top, GWL_EXSTYLE)));
  SetWindowPos(top, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring ClipboardText() {
  std::wstring out;
  if (!OpenClipboard(nullptr)) return out;
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    // The handle still belongs to the clipboard: it is locked and copied, not freed.
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      out = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return out;
}

void SetClipboardText(const std::wstring& text) {
  if (!OpenClipboard(nullptr)) return;
  EmptyClipboard();
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (g) {
    auto* p = static_cast<wchar_t*>(GlobalLock(g));
    std::copy(text.c_str(), text.c_str() + text.size() + 1, p);
    GlobalUnlock(g);
    // Once SetClipboardData succeeds the system owns the block, so it is freed only on failure.
    if (!SetClipboardData(CF_UNICODETEXT, g)) GlobalFree(g);
  }
  CloseClipboard();
}

HWND FindDialog(const std::string& caption) {
  return FindWindowW(L"#32770", Wide(caption).c_str());
}

std::vector<std::string> DialogTexts(HWND dialog, const wchar_t* cls) {
  std::vector<std::string> out;
  for (HWND c : Children(dialog))
    if (lstrcmpiW(ClassName(c).c_str(), cls) == 0 && Visible(c)) out.push_back(Text(c));
  return out;
}

void Answer(HWND dialog, int id) {
  // Posted, so a callback running inside the dialog's loop returns before the dialog handles it.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

}  // namespace wintest
