// Shared pieces of the Win32 widgetset's sources.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "ui/forms.h"
#include "ui/win32/win32_widgetset.h"

namespace ui::win32 {

// The widgetset that made the peers (one at a time).
Win32Widgetset& Current();
HINSTANCE Instance();

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// Every CR LF, lone LF and lone CR becomes CR LF, the line break of the controls.
std::wstring WideLines(const std::string& utf8);

// comctl32.dll, loaded when the first control or dialog is made, after which its window
// classes are registered (InitCommonControlsEx): the windows made before (the forms and
// the message window, of classes of our own) do not need it, so a program that shows
// its main window first does not load it at its start.
struct CommonControls {
  decltype(&::SetWindowSubclass) SetWindowSubclass;
  decltype(&::RemoveWindowSubclass) RemoveWindowSubclass;
  decltype(&::DefSubclassProc) DefSubclassProc;
};
// std::runtime_error when comctl32.dll or one of its functions is missing.
const CommonControls& Comctl32();

// A font for a control: the system's message font, with the height in pixels unless 0.
// The caller owns the result (DeleteObject).
HFONT MakeFont(int height);

// The modifier keys held now.
ShiftState CurrentShiftState();

// Disables the thread's visible, enabled top-level windows except the given one; the
// destructor enables them again in reverse order.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(HWND except);
  ~OtherWindowsDisabled();
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;
  void Disable(HWND hwnd);

 private:
  HWND except_;
  std::vector<HWND> disabled_;
};

class FormWin;

// What the form's window procedure needs of a control peer.
class NativeControl {
 public:
  virtual ~NativeControl() = default;
  virtual Control& Component() = 0;
  HWND Hwnd() const { return hwnd_; }
  // WM_COMMAND and WM_HSCROLL reflected from the form.
  virtual void OnCommand(int /*code*/) {}
  virtual void OnScroll() {}
  // The control's own messages, seen before its window procedure.
  virtual LRESULT Subclassed(UINT msg, WPARAM wp, LPARAM lp) = 0;
  // Makes the native window now when it is still to come (see MakeControls).
  virtual void Materialize() = 0;

  static NativeControl* From(HWND hwnd);

 protected:
  HWND hwnd_ = nullptr;
};

// Finds the form peer of one of our top-level windows (nullptr for any other window).
FormWin* FormFromHwnd(HWND hwnd);
Form& FormOf(FormWin& win);
HWND HwndOf(FormWin& win);
FormWin& AsFormWin(FormPeer& peer);

// The controls of a form get their native windows when the form is shown for the first
// time, or earlier when something needs the window itself (its handle, the focus, the
// memo's selection): a form that stays hidden at the start makes only its own window.
// Until then a control peer keeps every property and applies them all when it makes its
// window. ControlsLive: the form has been shown, new controls make their windows at once.
bool ControlsLive(FormWin& win);
void AddPendingControl(FormWin& win, NativeControl& control);
void RemovePendingControl(FormWin& win, NativeControl& control);

ModalResult RunMessageDialog(const MessageDialogSpec& spec);

}  // namespace ui::win32
