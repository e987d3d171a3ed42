// The widgetset interface: what a component asks of the native toolkit, and no more.
//
// Every component (ui/forms.h, ui/controls.h, ui/menus.h, ui/timer.h) owns one peer made
// by the current widgetset. The component keeps all properties itself and mirrors every
// change into its peer; the peer turns native input back into calls of the component's
// Dispatch... methods, which hold all the rules (key preview, focus and OnExit, the track
// bar's range, modal results), so that every widgetset behaves the same.
//
// Conventions for widgetset writers:
// - Texts are UTF-8. Line breaks in texts may be CR LF or LF (a lone CR counts too);
//   every one of them starts a new line.
// - Key codes are Windows virtual-key codes (ui::vk), the modifier state ui::ShiftState.
// - A form's Left/Top is the position of its window on the screen, Width/Height the size
//   of its client area (the menu bar, if any, is not part of it).
// - A font height of 0 means the widgetset's default font; otherwise it is the height of
//   the font in pixels.
// - A component pushes all of its properties into a new peer right after creating it, so a
//   new peer may start in any state.
// - A peer reports only what the user or the system did; it never reports back a change
//   that the component made through the peer (a report that repeats the component's own
//   value is harmless: the component ignores it).
//
// Stability: widgetsets outside this folder implement this interface. Change it only by
// adding, so that they keep building.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/types.h"

namespace ui {

class Form;
class Control;
class Button;
class Label;
class Memo;
class TrackBar;
class Timer;
class MainMenu;
class MenuItem;

// What every control peer offers.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  // Position and size relative to the client area of the form.
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // Button and label caption, memo text.
  virtual void SetText(const std::string& text) = 0;
  virtual void SetFontHeight(int height) = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetVisible(bool visible) = 0;
  // Gives the native control the input focus. The peer reports the change (now or when
  // the toolkit does it) through Form::DispatchFocusChanged.
  virtual void SetFocus() = 0;
};

// A push button. Reports: Button::DispatchClick, focus changes.
class ButtonPeer : public ControlPeer {};

// A static text. Reports nothing.
class LabelPeer : public ControlPeer {
 public:
  virtual void SetAlignment(Alignment alignment) = 0;
  virtual void SetWordWrap(bool wrap) = 0;
  // The size the text last set takes in the font last set: without wrapping when
  // wrapWidth < 0, otherwise wrapped at word boundaries to lines of at most wrapWidth
  // pixels (the width of the result is then wrapWidth).
  virtual Size MeasureText(int wrapWidth) = 0;
};

// A multi-line text. Reports focus changes.
class MemoPeer : public ControlPeer {
 public:
  virtual void SetReadOnly(bool readOnly) = 0;
  virtual void SetWordWrap(bool wrap) = 0;
  virtual void SetScrollBars(ScrollStyle style) = 0;
  // The selection in code points of the text as the component holds it (a CR LF counts
  // as two, a LF as one).
  virtual void GetSelection(int& start, int& length) = 0;
  virtual void SetSelection(int start, int length) = 0;
};

// A horizontal track bar. Reports: TrackBar::DispatchPositionChanged when the user moves
// it (mouse or keys), focus changes.
class TrackBarPeer : public ControlPeer {
 public:
  // min <= max always holds when this is called; position lies within them.
  virtual void SetRange(int min, int max) = 0;
  virtual void SetPosition(int position) = 0;
};

// A top-level window with an optional menu bar. Reports: Form::DispatchKeyDown/KeyUp/
// KeyPress (for keys going to the form or any of its controls, before the control gets
// them), Form::DispatchResized, Form::DispatchMoved, Form::DispatchCloseRequest (close
// box), Form::DispatchActivate/Deactivate, MenuItem::DispatchClick.
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // The window icon from the bytes of an icon file (.ico), in the sizes the window shows;
  // empty: the widgetset's own icon. Bytes that hold no usable image leave the icon as it
  // is.
  virtual void SetIcon(const std::string& /*icon*/) {}
  // The form's own constructor (that of its class) has run and set the form up: a peer
  // that waits with its native window until it knows the form's properties makes it now.
  // Application().CreateForm calls it; a peer must not rely on it for other forms.
  virtual void Constructed() {}
  // Window position on the screen and client size.
  virtual void SetBounds(int left, int top, int width, int height) = 0;
  // Shows or hides the window. Showing makes it the active window.
  virtual void SetVisible(bool visible) = 0;
  // The menu bar: the whole tree of menu (nullptr removes it). Called again whenever
  // items are added; rebuild the native menu from the tree.
  virtual void SetMenu(const MainMenu* menu) = 0;
  // Caption or enabled state of one item of the menu bar changed.
  virtual void UpdateMenuItem(const MenuItem& item) = 0;
  // The window is visible. Disable the program's other windows, run a nested message
  // loop until done() returns true (check it after every message handled), then enable
  // the other windows again. The component hides the window after this returns.
  virtual void RunModal(const std::function<bool()>& done) = 0;
};

// A timer. Calls Timer::DispatchTimer every interval while it runs.
class TimerPeer {
 public:
  virtual ~TimerPeer() = default;
  // Runs the timer when enabled and intervalMs > 0, stops it otherwise. Every call
  // restarts the interval.
  virtual void Update(bool enabled, std::uint32_t intervalMs) = 0;
};

// A message dialog as the widgetset shows it. The caption is already resolved (the
// components put the kind's caption in when the caller set none).
struct MessageDialogSpec {
  MsgDlgType kind = MsgDlgType::Custom;  // Custom: no icon
  std::string caption;
  std::string text;
  std::vector<MsgDlgBtn> buttons;  // in the order shown; never empty
  MsgDlgBtn defaultButton = MsgDlgBtn::OK;
  int helpContext = 0;
  std::string helpFile;
  FormPosition position = FormPosition::Default;
};

// The dialog as a native widgetset shows it: at least the OK button, and a default button
// that is one of the buttons (else the first). The components already hand over such
// specs; the widgetsets apply it to whatever reaches them.
MessageDialogSpec WithValidButtons(const MessageDialogSpec& spec);

// The German caption of a dialog button, with '&' before the access key ("&Ja",
// "Abbrechen" for Cancel, "&Abbrechen" for Abort).
const char* DialogButtonCaption(MsgDlgBtn button);

class Widgetset {
 public:
  virtual ~Widgetset() = default;

  virtual std::unique_ptr<FormPeer> CreateFormPeer(Form& form) = 0;
  virtual std::unique_ptr<ButtonPeer> CreateButtonPeer(Button& button, FormPeer& parent) = 0;
  virtual std::unique_ptr<LabelPeer> CreateLabelPeer(Label& label, FormPeer& parent) = 0;
  virtual std::unique_ptr<MemoPeer> CreateMemoPeer(Memo& memo, FormPeer& parent) = 0;
  virtual std::unique_ptr<TrackBarPeer> CreateTrackBarPeer(TrackBar& trackBar,
                                                           FormPeer& parent) = 0;
  virtual std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) = 0;

  // Shows a modal message dialog (the program's windows disabled meanwhile) and returns
  // its modal result: the result of the button pressed (ui::ButtonResult); mrCancel
  // when it was closed by Esc or by its close box.
  virtual ModalResult ShowMessageDialog(const MessageDialogSpec& spec) = 0;

  virtual void SetClipboardText(const std::string& text) = 0;
  virtual std::string ClipboardText() = 0;

  virtual Size ScreenSize() = 0;

  // The application's message loop: handles messages until done() returns true (check
  // it after every message handled).
  virtual void RunMessageLoop(const std::function<bool()>& done) = 0;

  // Whether an exception that leaves an event handler goes on past the widget layer
  // instead of reaching the default error report. None does on a native widgetset.
  virtual bool PassesException(const std::exception_ptr& /*error*/) { return false; }
};

// The widgetset all components are made with. Set it once at program start (tests: for
// each test), before the first component is created; the caller keeps it alive.
void SetWidgetset(Widgetset* widgetset);
// The current widgetset; std::logic_error when none is set.
Widgetset& CurrentWidgetset();

}  // namespace ui
