// Forms: top-level windows with a menu bar, placed by their client area.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/forms.h"
#include "ui/icon_file.h"
#include "ui/menus.h"
#include "ui/win32/win32_internal.h"

namespace ui::win32 {

namespace {

// Implements the form peer as a top-level window and turns its messages into the form's
// Dispatch... calls. FormProc ties the window to its FormWin at WM_NCCREATE and from then on
// passes messages to Handle, which also routes commands and scrolling to the controls' peers.
// Controls made before the form is first shown wait in pendingControls_ until SetVisible makes
// them. Changes the component makes itself go through ApplyBounds, whose applying_ flag keeps the
// resulting size and move messages from being reported back.
const wchar_t kFormClass[] = L"PernovalForm";
// Posted by a form to itself on activation and handled later from the queue.
constexpr UINT kActivated = WM_APP + 1;
constexpr UINT kFirstMenuId = 1000;
constexpr DWORD kFormStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

void RegisterFormClass() {
  static bool done = false;
  // Set only on success, so after a failed registration the next form tries again.
  if (done) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = FormProc;
  wc.hInstance = Instance();
  wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFormClass;
  done = RegisterClassExW(&wc) != 0;
}

// An icon of size x size pixels from the image of an icon file that suits it best: the
// image of that width, else the narrowest wider one, else the widest. nullptr when the
// file holds no usable image.
HICON IconOfSize(const std::string& ico, int size) {
  const std::vector<IconFileImage> images = IconFileImages(ico);
  const IconFileImage* best = nullptr;
  for (const IconFileImage& image : images) {
    const int w = image.width;
    // With images 16, 32 and 48 wide and size 20: 16 is taken as the first, 32 replaces it because
    // 16 is too small, and 48 loses to the narrower 32. With size 64 none is wide enough and each
    // wider one wins, ending at 48.
    if (best == nullptr || (w >= size && (best->width < size || w < best->width)) ||
        (w < size && best->width < size && w > best->width))
      best = &image;
  }
  if (best == nullptr || !best->inside) return nullptr;
  auto* bits = reinterpret_cast<PBYTE>(const_cast<char*>(best->data.data()));
  // The caller owns the icon made here and has to destroy it; FormWin does so in DestroyIcons.
  return CreateIconFromResourceEx(bits, DWORD(best->data.size()), TRUE, 0x00030000, size, size,
                                  LR_DEFAULTCOLOR);
}

}  // namespace

class FormWin final : public FormPeer {
 public:
  explicit FormWin(Form& form) : form_(form) {
    RegisterFormClass();
    // The last argument hands this object to FormProc during creation. The size is provisional
    // until SetBounds.
    hwnd_ = CreateWindowExW(0, kFormClass, L"", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100,
                            nullptr, nullptr, Instance(), this);
    Current().Register(&form_, hwnd_);
  }
  ~FormWin() override {
    Current().Unregister(&form_);
    if (hwnd_) {
      // Cuts the link first, so messages sent while the window goes down get default handling
      // instead of reaching a half-destroyed object. The menu is detached because DestroyWindow
      // would destroy an attached one, and menu_ is destroyed below.
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      ::SetMenu(hwnd_, nullptr);
      DestroyWindow(hwnd_);
    }
    if (menu_) DestroyMenu(menu_);
    DestroyIcons();
  }

  void SetCaption(const std::string& caption) override {
    SetWindowTextW(hwnd_, Wide(caption).c_str());
  }

  void SetIcon(const std::string& icon) override {
    HICON big = nullptr, small = nullptr;
    if (!icon.empty()) {
      big = IconOfSize(icon, GetSystemMetrics(SM_CXICON));
      small = IconOfSize(icon, GetSystemMetrics(SM_CXSMICON));
      // Neither size could be made: keep the present icons. An empty string skips this and sends
      // null handles, which brings back the icon of the window class.
      if (big == nullptr && small == nullptr) return;
    }
    SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    // After the window has its new icons, since WM_SETICON does not take over ownership and the
    // window used the old ones until then.
    DestroyIcons();
    bigIcon_ = big;
    smallIcon_ = small;
  }

  void SetBounds(int left, int top, int width, int height) override {
    left_ = left, top_ = top, width_ = width, height_ = height;
    ApplyBounds();
  }

  void SetVisible(bool visible) override {
    if (visible) {
      // Before ShowWindow, so the window appears with its controls in place.
      MakeControls();
      // Cleared here as well as on hiding, because hiding an active window can deactivate it and
      // so save a focus again; a form shown anew should not jump back to that control.
      savedFocus_ = nullptr;
      ShowWindow(hwnd_, SW_SHOW);
      SetForegroundWindow(hwnd_);
      SetActiveWindow(hwnd_);
    } else {
      savedFocus_ = nullptr;
      ShowWindow(hwnd_, SW_HIDE);
    }
  }

  void SetMenu(const MainMenu* menu) override {
    // No menu before and none now (a new form): the window and its bounds stay as they are.
    if (!menu && !menu_) return;
    HMENU old = menu_;
    // Both maps point into the old menu tree and handles, so they are emptied before the new tree
    // is read. The ids start over at kFirstMenuId each time.
    items_.clear();
    places_.clear();
    menu_ = nullptr;
    if (menu) {
      menu_ = CreateMenu();
      UINT next = kFirstMenuId;
      for (MenuItem* item : menu->Items()) AddItem(menu_, *item, next);
    }
    ::SetMenu(hwnd_, menu_);
    // Only once the window has the new menu; destroying a menu takes its submenus with it.
    if (old) DestroyMenu(old);
    ApplyBounds();  // the menu bar is not part of the client area
    // SetMenu and the new bounds have laid out the frame already; a hidden window has
    // nothing to draw (each layout of the bar measures every item again).
    if (IsWindowVisible(hwnd_)) DrawMenuBar(hwnd_);
  }

  void UpdateMenuItem(const MenuItem& item) override {
    auto it = places_.find(&item);
    // An item that is not part of the menu last built has no place and needs no update.
    if (it == places_.end()) return;
    std::wstring caption = Wide(item.Caption());
    MENUITEMINFOW mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_STRING | MIIM_STATE;
    mii.dwTypeData = caption.data();
    mii.fState = item.Enabled() ? MFS_ENABLED : MFS_GRAYED;
    SetMenuItemInfoW(it->second.menu, it->second.position, TRUE, &mii);
    DrawMenuBar(hwnd_);
  }

  void RunModal(const std::function<bool()>& done) override {
    OtherWindowsDisabled others(hwnd_);
    MSG msg;
    // Tested before the first GetMessageW, so a form that is already done does not wait for
    // another message.
    while (!done()) {
      BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == 0) {
        // WM_QUIT is meant for the whole program: posting it again with the same exit code lets
        // the outer message loops end too.
        PostQuitMessage(int(msg.wParam));
        break;
      }
      if (got < 0) break;
      Current().Process(msg);
    }
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_CLOSE:
        form_.DispatchCloseRequest();
        // Not passed on, as the default handling would destroy the window; what closing means is
        // up to the form.
        return 0;
      case WM_SIZE:
        // Minimizing reports a client area of 0 x 0, which must not become the form's size.
        if (!applying_ && wp != SIZE_MINIMIZED) form_.DispatchResized(LOWORD(lp), HIWORD(lp));
        return 0;
      case WM_MOVE:
        if (!applying_ && !IsIconic(hwnd_)) {
          RECT r;
          // The message holds the position of the client area, whereas Left and Top mean the
          // window itself.
          GetWindowRect(hwnd_, &r);
          form_.DispatchMoved(r.left, r.top);
        }
        return 0;
      case WM_ACTIVATE:
        if (LOWORD(wp) == WA_INACTIVE) {
          HWND focus = GetFocus();
          if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
          // Deactivation is reported only if the activation was: a window that loses it again
          // before kActivated is handled reports neither.
          if (reportedActive_) {
            reportedActive_ = false;
            form_.DispatchDeactivate();
          }
        } else {
          PostMessageW(hwnd_, kActivated, 0, 0);
          // The control may have been destroyed, hidden or disabled since. On success the default
          // handling is skipped, because it would move the focus to the form's own window.
          if (savedFocus_ && IsWindow(savedFocus_) && IsWindowVisible(savedFocus_) &&
              IsWindowEnabled(savedFocus_)) {
            ::SetFocus(savedFocus_);
            return 0;
          }
        }
        break;
      case kActivated:
        // Reported from the queue, so that a handler may open a modal window.
        if (!reportedActive_ && GetActiveWindow() == hwnd_) {
          reportedActive_ = true;
          form_.DispatchActivate();
        }
        return 0;
      case WM_COMMAND:
        if (lp != 0) {
          if (NativeControl* c = NativeControl::From(reinterpret_cast<HWND>(lp)))
            c->OnCommand(HIWORD(wp));
          return 0;
        }
        // The high word is 0 for a menu item and 1 for an accelerator; ids missing from items_ are
        // dropped.
        if (HIWORD(wp) <= 1) {
          auto it = items_.find(LOWORD(wp));
          if (it != items_.end()) it->second->DispatchClick();
          return 0;
        }
        break;
      case WM_HSCROLL:
      case WM_VSCROLL:
        if (lp != 0) {
          if (NativeControl* c = NativeControl::From(reinterpret_cast<HWND>(lp))) c->OnScroll();
          return 0;
        }
        break;
      default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
  }

  // The native windows of the controls still to come, in the order the controls were
  // made; from now on every control makes its window at once.
  void MakeControls() {
    // Set before the loop, so a control created while the others are being made gets its window at
    // once. The list is moved out because Materialize removes entries from pendingControls_, which
    // would upset a loop over it.
    controlsLive_ = true;
    const std::vector<NativeControl*> pending = std::move(pendingControls_);
    pendingControls_.clear();
    for (NativeControl* control : pending) control->Materialize();
  }

  Form& form_;
  HWND hwnd_ = nullptr;
  bool controlsLive_ = false;
  std::vector<NativeControl*> pendingControls_;

 private:
  struct Place {
    HMENU menu;
    UINT position;
  };

  void AddItem(HMENU parent, MenuItem& item, UINT& next) {
    std::wstring caption = Wide(item.Caption());
    // The count before appending is the new item's index. With a File menu of Open and Save
    // followed by Help, Open, Save and Help get the ids 1000, 1001 and 1002. File opens a submenu
    // and has no id, so places_ addresses all items by menu and position.
    UINT position = UINT(GetMenuItemCount(parent));
    UINT flags = MF_STRING | (item.Enabled() ? MF_ENABLED : MF_GRAYED);
    if (!item.Items().empty()) {
      HMENU sub = CreatePopupMenu();
      for (MenuItem* child : item.Items()) AddItem(sub, *child, next);
      AppendMenuW(parent, flags | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), caption.c_str());
    } else {
      UINT id = next++;
      items_[id] = &item;
      AppendMenuW(parent, flags, id, caption.c_str());
    }
    places_[&item] = {parent, position};
  }

  void DestroyIcons() {
    if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
    if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
    bigIcon_ = smallIcon_ = nullptr;
  }

  void ApplyBounds() {
    DWORD style = DWORD(GetWindowLongW(hwnd_, GWL_STYLE));
    DWORD exStyle = DWORD(GetWindowLongW(hwnd_, GWL_EXSTYLE));
    RECT r{0, 0, width_, height_};
    AdjustWindowRectEx(&r, style, menu_ != nullptr, exStyle);
    // SetWindowPos sends WM_SIZE and WM_MOVE before it returns, so the flag has to cover both
    // calls.
    applying_ = true;
    SetWindowPos(hwnd_, nullptr, left_, top_, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // A menu bar that wraps takes more than one line: correct by what the window got.
    RECT c;
    GetClientRect(hwnd_, &c);
    // AdjustWindowRectEx allows for a single menu line. If 300 x 200 was wanted and the client
    // area came out 300 x 180, the window grows by the missing 20.
    if (c.right != width_ || c.bottom != height_) {
      RECT w;
      GetWindowRect(hwnd_, &w);
      SetWindowPos(hwnd_, nullptr, 0, 0, (w.right - w.left) + (width_ - c.right),
                   (w.bottom - w.top) + (height_ - c.bottom),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    }
    applying_ = false;
  }

  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool applying_ = false;
  bool reportedActive_ = false;
  HWND savedFocus_ = nullptr;
  HMENU menu_ = nullptr;
  HICON bigIcon_ = nullptr, smallIcon_ = nullptr;
  std::map<UINT, MenuItem*> items_;
  std::map<const MenuItem*, Place> places_;
};

namespace {

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
    auto* win = static_cast<FormWin*>(cs->lpCreateParams);
    // Messages arrive before CreateWindowExW returns, so Handle could not rely on the
    // constructor's assignment to hwnd_. Messages even earlier than this one find no object and
    // get default handling.
    win->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(win));
  }
  auto* win = reinterpret_cast<FormWin*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (win && msg != WM_NCCREATE && msg != WM_CREATE) return win->Handle(msg, wp, lp);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

FormWin* FormFromHwnd(HWND hwnd) {
  if (!hwnd) return nullptr;
  wchar_t cls[32];
  // The user data is read as a FormWin only after the class matches, since other windows may keep
  // anything there. The result is still nullptr for a form whose link has been cut.
  if (!GetClassNameW(hwnd, cls, 32) || lstrcmpW(cls, kFormClass) != 0) return nullptr;
  return reinterpret_cast<FormWin*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

Form& FormOf(FormWin& win) {
  return win.form_;
}
HWND HwndOf(FormWin& win) {
  return win.hwnd_;
}
FormWin& AsFormWin(FormPeer& peer) {
  // Unchecked: the peer must come from CreateFormPeer of this widgetset.
  return static_cast<FormWin&>(peer);
}

bool ControlsLive(FormWin& win) {
  return win.controlsLive_;
}
void AddPendingControl(FormWin& win, NativeControl& control) {
  win.pendingControls_.push_back(&control);
}
void RemovePendingControl(FormWin& win, NativeControl& control) {
  // Does nothing when the control is not listed, as happens while MakeControls works through its
  // own copy.
  std::erase(win.pendingControls_, &control);
}

std::unique_ptr<FormPeer> Win32Widgetset::CreateFormPeer(Form& form) {
  return std::make_unique<FormWin>(form);
}

}  // namespace ui::win32
