#include "ui/win32/win32_widgetset.h"

#include <windows.h>

#include <map>
#include <stdexcept>

#include "platform/shared_library.h"

#include "ui/controls.h"
#include "ui/native_widgetset.h"
#include "ui/timer.h"
#include "ui/win32/win32_internal.h"

namespace ui::win32 {

namespace {

Win32Widgetset* g_current = nullptr;
const wchar_t kMessageClass[] = L"PernovalMessageWindow";

class TimerWin;
// The live timers by id. Ids count up and are not handed out again, so a tick still queued for a
// destroyed timer finds no entry.
std::map<UINT_PTR, TimerWin*> g_timers;
UINT_PTR g_nextTimerId = 1;

class TimerWin final : public TimerPeer {
 public:
  explicit TimerWin(Timer& timer) : timer_(timer), id_(g_nextTimerId++) { g_timers[id_] = this; }
  ~TimerWin() override {
    Stop();
    g_timers.erase(id_);
  }
  // Stops first, so each call starts a full new interval. An interval of 0 leaves the timer
  // stopped.
  void Update(bool enabled, std::uint32_t intervalMs) override {
    Stop();
    if (enabled && intervalMs > 0) {
      running_ = SetTimer(Current().MessageWindow(), id_, intervalMs, nullptr) != 0;
    }
  }
  void Tick() {
    if (running_) timer_.DispatchTimer();  // not for a tick left over from before a stop
  }

 private:
  void Stop() {
    // Current() throws without a widgetset, so a running timer has to be stopped while the
    // widgetset still exists.
    if (running_) KillTimer(Current().MessageWindow(), id_);
    running_ = false;
  }
  Timer& timer_;
  UINT_PTR id_;
  bool running_ = false;
};

LRESULT CALLBACK MessageWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_TIMER) {
    auto it = g_timers.find(wp);
    if (it != g_timers.end()) it->second->Tick();
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

// Only one window can have the clipboard open at a time, so a short use by another program is
// waited out: 20 tries with pauses of 5 ms, blocking the thread for about 100 ms at least before
// giving up.
bool OpenClipboardRetrying(HWND owner) {
  for (int i = 0; i < 20; ++i) {
    if (OpenClipboard(owner)) return true;
    Sleep(5);
  }
  return false;
}

}  // namespace

Win32Widgetset& Current() {
  if (!g_current) throw std::logic_error("no Win32 widgetset");
  return *g_current;
}

HINSTANCE Instance() {
  return GetModuleHandleW(nullptr);
}

std::wstring Wide(const std::string& utf8) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text returns early. The first
  // call below only counts and the second converts; with an explicit length, no terminator is
  // counted and embedded zeros are kept.
  if (utf8.empty()) return {};
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
  std::wstring w(size_t(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), w.data(), n);
  return w;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  int n =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring WideLines(const std::string& utf8) {
  std::wstring in = Wide(utf8), out;
  out.reserve(in.size() + in.size() / 16);
  for (size_t i = 0; i < in.size(); ++i) {
    wchar_t c = in[i];
    if (c == L'\r') {
      out += L"\r\n";
      // Steps over the LF of a CR LF pair, which would otherwise give a second break. "a\nb\r\rc"
      // becomes a, CR LF, b, CR LF, CR LF, c.
      if (i + 1 < in.size() && in[i + 1] == L'\n') ++i;
    } else if (c == L'\n') {
      out += L"\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

const CommonControls& Comctl32() {
  static const CommonControls functions = [] {
    platform::SharedLibrary* library = platform::LoadSharedLibrary("comctl32.dll");
    CommonControls f{};
    decltype(&::InitCommonControlsEx) init = nullptr;
    if (!platform::FindLibraryFunction(library, "InitCommonControlsEx", init) ||
        !platform::FindLibraryFunction(library, "SetWindowSubclass", f.SetWindowSubclass) ||
        !platform::FindLibraryFunction(library, "RemoveWindowSubclass", f.RemoveWindowSubclass) ||
        !platform::FindLibraryFunction(library, "DefSubclassProc", f.DefSubclassProc))
      throw std::runtime_error("comctl32.dll is missing or incomplete");
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    init(&icc);
    return f;
  }();
  return functions;
}

HFONT MakeFont(int height) {
  NONCLIENTMETRICSW ncm{};
  ncm.cbSize = sizeof ncm;
  LOGFONTW lf{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0)) {
    lf = ncm.lfMessageFont;
  } else {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
  }
  if (height != 0) {
    // The cell height in pixels (the line a label takes); the font mapper may round it
    // by a pixel for the sizes a face does not have.
    lf.lfHeight = height;
    // Zero lets the font mapper choose the width that suits the new height.
    lf.lfWidth = 0;
  }
  return CreateFontIndirectW(&lf);
}

ShiftState CurrentShiftState() {
  ShiftState s = 0;
  // A negative value means the key is down. GetKeyState gives the state as of the message being
  // handled, not of the physical key at this instant.
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

BOOL CALLBACK DisableOther(HWND hwnd, LPARAM self) {
  auto* me = reinterpret_cast<OtherWindowsDisabled*>(self);
  me->Disable(hwnd);
  return TRUE;
}

OtherWindowsDisabled::OtherWindowsDisabled(HWND except) : except_(except) {
  EnumThreadWindows(GetCurrentThreadId(), DisableOther, reinterpret_cast<LPARAM>(this));
}

void OtherWindowsDisabled::Disable(HWND hwnd) {
  // Hidden windows stay as they are, so that a window shown modally later still works.
  if (hwnd == except_ || hwnd == Current().MessageWindow()) return;
  // Windows that are already disabled are not recorded. With nested modal windows, each level
  // therefore enables again only what it disabled itself.
  if (!IsWindowVisible(hwnd) || !IsWindowEnabled(hwnd)) return;
  EnableWindow(hwnd, FALSE);
  disabled_.push_back(hwnd);
}

OtherWindowsDisabled::~OtherWindowsDisabled() {
  for (auto it = disabled_.rbegin(); it != disabled_.rend(); ++it) {
    // A window may have been destroyed while the modal one was open.
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  }
}

Win32Widgetset::Win32Widgetset() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = MessageWindowProc;
  wc.hInstance = Instance();
  wc.lpszClassName = kMessageClass;
  RegisterClassW(&wc);
  messageWindow_ = CreateWindowExW(0, kMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   Instance(), nullptr);
  g_current = this;
}

Win32Widgetset::~Win32Widgetset() {
  if (messageWindow_) DestroyWindow(messageWindow_);
  if (g_current == this) g_current = nullptr;
}

std::unique_ptr<TimerPeer> Win32Widgetset::CreateTimerPeer(Timer& timer) {
  return std::make_unique<TimerWin>(timer);
}

ModalResult Win32Widgetset::ShowMessageDialog(const MessageDialogSpec& spec) {
  return RunMessageDialog(spec);
}

void Win32Widgetset::SetClipboardText(const std::string& text) {
  std::wstring w = Wide(text);
  if (!OpenClipboardRetrying(messageWindow_)) return;
  EmptyClipboard();
  // The clipboard needs movable memory and a terminating zero, hence the + 1.
  HGLOBAL g = GlobalAlloc(GMEM_MOVEABLE, (w.size() + 1) * sizeof(wchar_t));
  if (g) {
    auto* p = static_cast<wchar_t*>(GlobalLock(g));
    std::copy(w.c_str(), w.c_str() + w.size() + 1, p);
    GlobalUnlock(g);
    // On success the system owns the memory and it must not be freed here; on failure it is still
    // ours.
    if (!SetClipboardData(CF_UNICODETEXT, g)) GlobalFree(g);
  }
  CloseClipboard();
}

std::string Win32Widgetset::ClipboardText() {
  std::wstring w;
  if (!OpenClipboardRetrying(messageWindow_)) return {};
  if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
    if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
      // Copies up to the first zero. The handle stays the clipboard's property, so it is unlocked
      // but not freed.
      w = p;
      GlobalUnlock(h);
    }
  }
  CloseClipboard();
  return Utf8(w);
}

Size Win32Widgetset::ScreenSize() {
  return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Widgetset::Process(MSG& msg) {
  if (PreTranslate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Win32Widgetset::RunMessageLoop(const std::function<bool()>& done) {
  MSG msg;
  while (!done()) {
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      PostQuitMessage(int(msg.wParam));  // leave it for the outer loops too
      return;
    }
    if (got < 0) return;
    Process(msg);
  }
}

HWND Win32Widgetset::Handle(const Form& form) const {
  auto it = handles_.find(&form);
  return it == handles_.end() ? nullptr : it->second;
}

HWND Win32Widgetset::Handle(const Control& control) const {
  auto pending = pending_.find(&control);
  if (pending != pending_.end()) pending->second->Materialize();
  auto it = handles_.find(&control);
  return it == handles_.end() ? nullptr : it->second;
}

void Win32Widgetset::Register(const void* component, HWND hwnd) {
  handles_[component] = hwnd;
}
void Win32Widgetset::Unregister(const void* component) {
  handles_.erase(component);
}
void Win32Widgetset::RegisterPending(const void* component, NativeControl* peer) {
  pending_[component] = peer;
}
void Win32Widgetset::UnregisterPending(const void* component) {
  pending_.erase(component);
}

// Returns true when the message is finished, whether consumed or already dispatched here; Process
// must not dispatch it again.
bool Win32Widgetset::PreTranslate(MSG& msg) {
  const bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  const bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
  const bool chr = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
  if (!down && !up && !chr) return false;
  // Keys go to the focused control, so the form is found through the top-level window. Message
  // dialogs are not forms and keep their own key handling.
  FormWin* win = FormFromHwnd(GetAncestor(msg.hwnd, GA_ROOT));
  if (!win) return false;
  Form& form = FormOf(*win);
  if (down || up) {
    auto key = static_cast<std::uint16_t>(msg.wParam);
    if (down) {
      // The character comes from the key going down, as the key's own event happens.
      TranslateMessage(&msg);
    }
    bool goOn = down ? form.DispatchKeyDown(key, CurrentShiftState())
                     : form.DispatchKeyUp(key, CurrentShiftState());
    // A false result or a key of 0 ends the message here. Otherwise the key, as it stands after
    // the event, goes on to the window.
    if (!goOn || key == 0) return true;
    msg.wParam = key;
    if (down && key == VK_TAB && msg.hwnd != HwndOf(*win)) {
      // Tab moves the focus through the form's controls in tab order.
      std::vector<Control*> order = form.TabOrderList();
      if (!order.empty()) {
        size_t i = 0;
        while (i < order.size() && order[i] != form.ActiveControl()) ++i;
        bool back = (CurrentShiftState() & ssShift) != 0;
        size_t n = order.size();
        // With three controls, Tab on the last goes to (2 + 1) % 3 = 0 and Shift+Tab on the first
        // to (0 + 3 - 1) % 3 = 2. If the active control is not in the list, the first one is taken
        // in either direction.
        size_t next = i >= n ? 0 : (back ? (i + n - 1) % n : (i + 1) % n);
        order[next]->SetFocus();
        return true;
      }
    }
    DispatchMessageW(&msg);
    return true;
  }
  // A character: UTF-16 surrogate pairs arrive as two messages.
  static wchar_t high = 0;
  wchar_t unit = static_cast<wchar_t>(msg.wParam);
  // The first half of a pair is only kept; the form gets one event when the second half arrives.
  if (unit >= 0xD800 && unit < 0xDC00) {
    high = unit;
    return true;
  }
  char32_t ch = unit;
  if (unit >= 0xDC00 && unit < 0xE000 && high) {
    // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    ch = 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(unit) - 0xDC00);
  }
  // Forgotten after every other unit, so that an unpaired half does not join a later character.
  high = 0;
  if (!form.DispatchKeyPress(ch) || ch == 0) return true;
  if (ch < 0x10000) {
    msg.wParam = WPARAM(ch);
    DispatchMessageW(&msg);
  } else {
    // Splits the character again for the window: 0x1F600 leaves 0xF600, whose upper bits 0x3D give
    // 0xD83D and lower ten bits 0x200 give 0xDE00.
    char32_t v = ch - 0x10000;
    msg.wParam = WPARAM(0xD800 + (v >> 10));
    DispatchMessageW(&msg);
    msg.wParam = WPARAM(0xDC00 + (v & 0x3FF));
    DispatchMessageW(&msg);
  }
  return true;
}

}  // namespace ui::win32

namespace ui {

std::unique_ptr<Widgetset> CreateNativeWidgetset() {
  return std::make_unique<win32::Win32Widgetset>();
}

}  // namespace ui
