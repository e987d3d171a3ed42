// In-process driver for the Win32 window tests: native input through the message queue
// (posted keys and characters, clicks, menu commands, timer ticks, sizes) and native
// state read back (window texts, rectangles in client coordinates, enabled state, the
// clipboard). Actions that must happen while a modal window or a message box runs are
// queued with Later(): they run from a thread timer inside whatever message loop is
// active at that moment.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace wintest {

struct Box {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b);

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);

// Empty when windows can be opened; otherwise the reason (no DISPLAY, no window driver).
std::string DisplayProblem();

std::string Text(HWND h);
std::wstring ClassName(HWND h);
bool Enabled(HWND h);
// The size a text takes in the font the control uses, measured here independently.
SIZE TextExtent(HWND control, const std::wstring& text);
// The height asked of the font mapper for the control's font.
int RequestedFontHeight(HWND control);
bool Visible(HWND h);
// A child's rectangle in its parent's client coordinates.
Box ChildBox(HWND child);
// A top-level window: its outer position on the screen and its client size.
Box FormBox(HWND top);
// The children of a window, in Z order (creation order for our controls).
std::vector<HWND> Children(HWND parent);
HWND ChildByText(HWND parent, const std::string& text);
HWND ChildByClass(HWND parent, const wchar_t* cls, int index = 0);

// Runs the current thread's messages for the given time (at least once), through the
// loop set with SetPump when there is one (the widgetset's own loop, with its key
// preview).
void Pump(int ms);
void SetPump(std::function<void(int ms)> pump);
// Runs fn from a thread timer after ms, inside whichever message loop is running then.
void Later(int ms, std::function<void()> fn);
// Polls every 10 ms (from a thread timer) until pred is true, then runs fn; gives up after
// timeout_ms. Works inside nested modal loops.
void When(std::function<bool()> pred, std::function<void()> fn, int timeout_ms = 5000);

enum Mods : unsigned { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };
// Posts WM_KEYDOWN (and TranslateMessage makes the WM_CHAR) to the focused window with
// the modifier keys held in the thread's key state; KeyUp posts WM_KEYUP. Both only post:
// the loop that runs next takes the keys (a dialog's own loop handles Esc and Enter).
void KeyDown(UINT vk, unsigned mods = kNone);
void KeyUp(UINT vk, unsigned mods = kNone);
void Key(UINT vk, unsigned mods = kNone);  // down, pump, up, pump
// A left click in the middle of a control: WM_LBUTTONDOWN and WM_LBUTTONUP sent to it.
void Click(HWND control);
// Posts WM_COMMAND for a menu item id to the window that owns the menu.
void MenuCommand(HWND form, UINT id);
// Finds a menu item by its caption path, e.g. {"Parameter", "Spruch", "Eingeben"}.
// Returns the command id or 0.
UINT MenuItemId(HWND form, const std::vector<std::string>& path);
// Reads MF_GRAYED/MF_DISABLED of the item at the path; true when enabled.
bool MenuItemEnabled(HWND form, const std::vector<std::string>& path);
// Sets the client size of a top-level window the way a user's drag does (SetWindowPos).
void ResizeClient(HWND top, int width, int height);

std::wstring ClipboardText();
void SetClipboardText(const std::wstring& text);

// Message boxes and dialogs: the top-level dialog window (#32770) with this caption.
HWND FindDialog(const std::string& caption);
// The texts of a dialog's children of one class ("Static", "Button").
std::vector<std::string> DialogTexts(HWND dialog, const wchar_t* cls);
// Answers a dialog as its button with that command id does.
void Answer(HWND dialog, int id);

}  // namespace wintest
