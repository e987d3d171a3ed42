// The headless widgetset: every window, control, timer and dialog lives in memory only,
// with no display. It is deterministic, so tests of forms can drive it and read exact
// numbers.
//
// Text metrics (fixed, so layouts are exact in tests):
// - A font height of 0 (the default font) counts as 13.
// - Every character (code point) is fontHeight / 2 pixels wide (integer division, at least
//   1); a line is fontHeight + 3 pixels high.
// - A text's lines are split at CR LF, LF and CR. Its size is the widest line by the
//   number of lines; an empty text is one empty line.
// - Wrapping at a width: the words of a line (separated by blanks) go on a line as long as
//   they fit; the blank at a wrap is dropped; a word wider than the line is broken between
//   characters.
// - A memo has a 2-pixel border on each side, so its text area is width - 4 by
//   height - 4. With ScrollStyle::AutoVertical a vertical scroll bar, 17 pixels wide,
//   appears when the lines are higher than the text area, and the lines are then wrapped
//   at width - 4 - 17. ScrollStyle::Vertical always has the bar.
//
// Native behaviour it mimics:
// - Showing a form makes it the active window; hiding it activates the window shown
//   before it. A message dialog deactivates the active form while it is open and
//   activates it again when it closes (so OnActivate runs again).
// - A click (button, track bar) first moves the input focus to the control.
// - A key that the form lets through goes to the focused control: the track bar moves
//   one step with the arrow keys (left and up: -1; right and down: +1); other controls
//   ignore keys.
// - Timers run on a virtual clock that only AdvanceTime moves.
// - A modal window or dialog (and Application::Run) takes the next scripted action from
//   the queue, runs it, and must then be closed; otherwise a ScriptError is thrown (so a
//   test fails instead of hanging).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace ui::headless {

class FormPeerImpl;
template <class Interface>
class ControlPeerImpl;
class MemoPeerImpl;
class TrackBarPeerImpl;
class TimerPeerImpl;

// Thrown when a modal window, a dialog or the message loop finds no script, or is still
// open after its script; or when a script presses a button a dialog does not have.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

int CharWidth(int fontHeight);
int LineHeight(int fontHeight);
// The lines of a text wrapped at width pixels (no wrapping when width < 0).
std::vector<std::string> WrapText(const std::string& text, int fontHeight, int width);

// What a message dialog showed and how it ended.
struct DialogRecord {
  MessageDialogSpec spec;
  ModalResult result = mrNone;
  bool answered = false;
};

// The state a control peer holds, as the components mirrored it.
struct ControlState {
  int left = 0, top = 0, width = 0, height = 0;
  std::string text;
  int fontHeight = 0;
  bool enabled = true;
  bool visible = true;
};

// What a memo shows.
struct MemoView {
  std::vector<std::string> lines;  // after wrapping
  bool scrollBar = false;
};

class Headless : public Widgetset {
 public:
  Headless();
  ~Headless() override;

  // ---- Widgetset ----
  std::unique_ptr<FormPeer> CreateFormPeer(Form& form) override;
  std::unique_ptr<ButtonPeer> CreateButtonPeer(Button& button, FormPeer& parent) override;
  std::unique_ptr<LabelPeer> CreateLabelPeer(Label& label, FormPeer& parent) override;
  std::unique_ptr<MemoPeer> CreateMemoPeer(Memo& memo, FormPeer& parent) override;
  std::unique_ptr<TrackBarPeer> CreateTrackBarPeer(TrackBar& trackBar, FormPeer& parent) override;
  std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) override;
  ModalResult ShowMessageDialog(const MessageDialogSpec& spec) override;
  void SetClipboardText(const std::string& text) override { clipboard_ = text; }
  std::string ClipboardText() override { return clipboard_; }
  Size ScreenSize() override { return screen_; }
  void RunMessageLoop(const std::function<bool()>& done) override;
  // A ScriptError passes the error report, so that a test fails instead of answering it.
  bool PassesException(const std::exception_ptr& error) override;

  // ---- Test API: input ----
  // Keys and characters go to the active form (nothing happens while a dialog is open or
  // no form is active).
  void KeyDown(std::uint16_t key, ShiftState shift = 0);
  void KeyUp(std::uint16_t key, ShiftState shift = 0);
  void TypeChar(char32_t ch);
  // Key down, the character (when ch is not 0), key up.
  void PressKey(std::uint16_t key, ShiftState shift = 0, char32_t ch = 0);
  // Esc: key 27 with the character 27.
  void PressEscape() { PressKey(vk::Escape, 0, 27); }

  // Each returns false, doing nothing, when the user could not do it: the form is hidden
  // or blocked by a modal window, the control is hidden or disabled, the menu item or
  // one above it is disabled.
  bool Click(Button& button);
  bool Click(MenuItem& item);
  bool Focus(Control& control);
  // Drags the slider (which gives the track bar the focus) to a position.
  bool DragTrackBar(TrackBar& trackBar, int position);
  // The user resizes the client area of a form.
  void ResizeForm(Form& form, int width, int height);
  // The user presses the close box of a form.
  bool CloseBox(Form& form);
  // The user selects text in a memo (code points, as Memo::SetSelection).
  void SelectText(Memo& memo, int start, int length);

  // Moves the virtual clock on; the timers due meanwhile fire in the order of their
  // times (a timer whose handler is still running does not fire again).
  void AdvanceTime(std::uint32_t ms);
  std::uint64_t Now() const { return now_; }

  // ---- Test API: scripts for modal windows and dialogs ----
  // The next modal window, dialog or message loop that opens runs this action.
  void OnNextModal(std::function<void()> action);
  // Shorthands: the next dialog is answered with a button, by Esc, by its close box, or
  // ends with a result no button gives.
  void AnswerNextDialog(MsgDlgBtn button);
  void AnswerNextDialogEscape();
  void AnswerNextDialogCloseBox();
  void AnswerNextDialogWith(ModalResult result);
  std::size_t PendingScripts() const { return scripts_.size(); }

  // Inside a dialog's script: answer the open dialog.
  void PressDialogButton(MsgDlgBtn button);
  void PressDialogEnter();  // the default button
  void PressDialogEscape();
  void CloseDialogBox();
  void EndDialogWith(ModalResult result);
  bool DialogOpen() const { return !openDialogs_.empty(); }
  const DialogRecord& OpenDialog() const;

  // Every dialog that has closed (or whose script failed), in the order they closed.
  const std::vector<DialogRecord>& Dialogs() const { return dialogs_; }
  void ClearDialogs() { dialogs_.clear(); }

  // ---- Test API: state ----
  Form* ActiveForm() const;
  // Whether a modal window or a dialog keeps the form from taking input.
  bool InputBlocked(const Form& form) const;
  bool FormShown(const Form& form) const;
  const ControlState& StateOf(const Control& control) const;
  MemoView ViewOf(const Memo& memo) const;
  // The menu tree the form's peer was last given.
  const MainMenu* MenuOf(const Form& form) const;
  // The icon file the form's peer was last given.
  const std::string& IconOf(const Form& form) const;
  void SetScreenSize(Size size) { screen_ = size; }

 private:
  friend class FormPeerImpl;
  template <class Interface>
  friend class ControlPeerImpl;
  friend class MemoPeerImpl;
  friend class TrackBarPeerImpl;
  friend class TimerPeerImpl;

  void RunScript(const std::function<bool()>& done, const std::string& what);
  void FormShownNow(Form& form);
  void FormHiddenNow(Form& form);
  void AnswerDialog(ModalResult result);
  bool CanUse(const Form& form) const;

  std::map<const Control*, ControlState*> controlStates_;
  std::map<const Memo*, MemoPeerImpl*> memos_;
  std::map<const TrackBar*, TrackBarPeerImpl*> trackBars_;
  std::map<const Form*, FormPeerImpl*> forms_;
  std::vector<TimerPeerImpl*> timers_;
  std::vector<Form*> shown_;               // visible forms, the last shown last
  std::vector<Form*> modalStack_;          // forms in a modal loop, the innermost last
  std::vector<DialogRecord> openDialogs_;  // the innermost last
  std::vector<DialogRecord> dialogs_;
  std::deque<std::function<void()>> scripts_;
  std::string clipboard_;
  Size screen_{1920, 1080};
  std::uint64_t now_ = 0;
  std::uint64_t timerSequence_ = 0;
};

// Makes a new headless widgetset the current one for its lifetime (one per test). At its
// end it destroys the forms of ui::Application and resets the application object.
class HeadlessScope {
 public:
  HeadlessScope();
  ~HeadlessScope();
  HeadlessScope(const HeadlessScope&) = delete;
  HeadlessScope& operator=(const HeadlessScope&) = delete;

  Headless& operator*() { return ws_; }
  Headless* operator->() { return &ws_; }

 private:
  Headless ws_;
};

}  // namespace ui::headless
