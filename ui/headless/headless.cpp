/*
 * Simulates windows, controls, timers and message dialogs in memory, so that code using forms can
 * run without a display. Components push their state into peer objects, which enter themselves in
 * the tables of Headless when built and leave them when destroyed. The input calls look a peer or
 * component up and send the user's action back through the component's Dispatch methods. The order
 * of shown_ together with openDialogs_ decides which form is active, while modalStack_ decides
 * which form may take input. Modal windows, dialogs and the message loop go through RunScript, so
 * their actions must be queued before the call that opens them.
 */
#include "ui/headless/headless.h"

#include <algorithm>

#include "ui/text.h"

namespace ui::headless {

namespace {
constexpr int kDefaultFontHeight = 13;
constexpr int kMemoBorder = 2;
constexpr int kScrollBarWidth = 17;

int EffectiveFont(int fontHeight) {
  return fontHeight == 0 ? kDefaultFontHeight : fontHeight;
}

template <class T>
void EraseValue(std::vector<T*>& v, const T* value) {
  std::erase(v, value);
}
}  // namespace

// The default font gives 13 / 2 = 6 pixels. The lower bound of 1 matters for a font height of 1,
// where the division gives 0 and WrapText would then divide by zero.
int CharWidth(int fontHeight) {
  return std::max(1, EffectiveFont(fontHeight) / 2);
}

int LineHeight(int fontHeight) {
  return EffectiveFont(fontHeight) + 3;
}

// Breaks greedily, counting in code points so that a multi-byte character is never cut. With the
// default font and width 30 a line holds 30 / 6 = 5 characters, so "ab cdefgh" becomes "ab",
// "cdefg" and "h". A width smaller than one character still puts one character on each line, which
// keeps the loop moving.
std::vector<std::string> WrapText(const std::string& text, int fontHeight, int width) {
  std::vector<std::string> out;
  const std::vector<std::string> lines = SplitLines(text);
  if (width < 0) return lines;
  const std::size_t maxChars = static_cast<std::size_t>(std::max(1, width / CharWidth(fontHeight)));
  for (const std::string& line : lines) {
    std::vector<std::string> cps = Utf8CodePoints(line);
    auto join = [&](std::size_t from, std::size_t to) {
      std::string s;
      for (std::size_t i = from; i < to; ++i) s += cps[i];
      return s;
    };
    std::size_t begin = 0;
    while (cps.size() - begin > maxChars) {
      std::size_t cut = 0;
      // The search starts one past the last character that fits, so a word filling the line
      // exactly is kept whole when a blank follows it. That index is valid because more than
      // maxChars characters remain. A blank at begin itself is not considered, as breaking there
      // would give an empty piece.
      for (std::size_t i = begin + maxChars; i > begin; --i) {
        if (cps[i] == " ") {
          cut = i;
          break;
        }
      }
      if (cut > begin) {
        out.push_back(join(begin, cut));
        begin = cut + 1;  // the blank at the wrap is dropped
      } else {
        out.push_back(join(begin, begin + maxChars));
        begin += maxChars;
      }
    }
    // Runs for an empty line too, so blank lines in the text still count towards its height.
    out.push_back(join(begin, cps.size()));
  }
  return out;
}

// ---- peers ----

class FormPeerImpl : public FormPeer {
 public:
  FormPeerImpl(Headless& ws, Form& form) : ws_(ws), form_(form) { ws_.forms_[&form_] = this; }
  // Removes each pointer the widgetset may hold to this form, so that ActiveForm and InputBlocked
  // never see a destroyed one. No activation events are sent from here.
  ~FormPeerImpl() override {
    ws_.forms_.erase(&form_);
    EraseValue(ws_.shown_, &form_);
    EraseValue(ws_.modalStack_, &form_);
  }
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetIcon(const std::string& icon) override { icon_ = icon; }
  void SetBounds(int left, int top, int width, int height) override {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
  }
  void SetVisible(bool visible) override {
    visible_ = visible;
    if (visible) {
      ws_.FormShownNow(form_);
    } else {
      ws_.FormHiddenNow(form_);
    }
  }
  void SetMenu(const MainMenu* menu) override { menu_ = menu; }
  // Nothing to mirror: the peer keeps only a pointer to the menu tree, so MenuOf gives access to
  // the items themselves.
  void UpdateMenuItem(const MenuItem&) override {}
  void RunModal(const std::function<bool()>& done) override {
    ws_.modalStack_.push_back(&form_);
    // Takes the form off the modal stack when RunScript throws as well; otherwise the other forms
    // would stay blocked after a failed script.
    struct Pop {
      Headless& ws;
      Form& form;
      ~Pop() { EraseValue(ws.modalStack_, &form); }
    } pop{ws_, form_};
    ws_.RunScript(done, "modal window \"" + caption_ + "\"");
  }

  bool visible_ = false;
  const MainMenu* menu_ = nullptr;
  std::string icon_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;

 private:
  Headless& ws_;
  Form& form_;
  std::string caption_;
};

template <class Interface>
class ControlPeerImpl : public Interface {
 public:
  ControlPeerImpl(Headless& ws, Control& control) : ws_(ws), control_(control) {
    // The table points at the peer's own state, so StateOf sees later changes without any copying.
    ws_.controlStates_[&control_] = &state_;
  }
  ~ControlPeerImpl() override { ws_.controlStates_.erase(&control_); }
  void SetBounds(int left, int top, int width, int height) override {
    state_.left = left;
    state_.top = top;
    state_.width = width;
    state_.height = height;
  }
  void SetText(const std::string& text) override { state_.text = text; }
  void SetFontHeight(int height) override { state_.fontHeight = height; }
  void SetEnabled(bool enabled) override { state_.enabled = enabled; }
  void SetVisible(bool visible) override { state_.visible = visible; }
  // There is no native focus event to wait for, so the form is told of the change at once. The
  // peer itself keeps no focus flag.
  void SetFocus() override { control_.Parent().DispatchFocusChanged(&control_); }

  ControlState state_;

 protected:
  Headless& ws_;
  Control& control_;
};

class ButtonPeerImpl : public ControlPeerImpl<ButtonPeer> {
 public:
  using ControlPeerImpl::ControlPeerImpl;
};

class LabelPeerImpl : public ControlPeerImpl<LabelPeer> {
 public:
  using ControlPeerImpl::ControlPeerImpl;
  void SetAlignment(Alignment alignment) override { alignment_ = alignment; }
  void SetWordWrap(bool wrap) override { wordWrap_ = wrap; }
  // The caller's wrapWidth decides about wrapping, not wordWrap_. A negative value measures
  // unwrapped: "Hello" in the default font gives 5 * 6 = 30 by 16. Otherwise the given width is
  // returned as it is and only the height depends on the text, so three lines at width 30 give 30
  // by 48.
  Size MeasureText(int wrapWidth) override {
    const std::vector<std::string> lines = WrapText(state_.text, state_.fontHeight, wrapWidth);
    int widest = 0;
    for (const std::string& line : lines) {
      widest = std::max(widest, static_cast<int>(Utf8Length(line)) * CharWidth(state_.fontHeight));
    }
    const int count = std::max<int>(1, static_cast<int>(lines.size()));
    return {wrapWidth >= 0 ? wrapWidth : widest, count * LineHeight(state_.fontHeight)};
  }

 private:
  Alignment alignment_ = Alignment::LeftJustify;
  bool wordWrap_ = false;
};

class MemoPeerImpl : public ControlPeerImpl<MemoPeer> {
 public:
  MemoPeerImpl(Headless& ws, Memo& memo) : ControlPeerImpl(ws, memo), memo_(memo) {
    ws_.memos_[&memo_] = this;
  }
  ~MemoPeerImpl() override { ws_.memos_.erase(&memo_); }
  // Replaces the base version because new text also drops the selection, whose offsets belonged to
  // the old text.
  void SetText(const std::string& text) override {
    state_.text = text;
    selStart_ = 0;
    selLength_ = 0;
  }
  void SetReadOnly(bool readOnly) override { readOnly_ = readOnly; }
  void SetWordWrap(bool wrap) override { wordWrap_ = wrap; }
  void SetScrollBars(ScrollStyle style) override { scrollBars_ = style; }
  void GetSelection(int& start, int& length) override {
    start = selStart_;
    length = selLength_;
  }
  // Start is limited first, so the room left for the length cannot be negative. In a text of 10
  // code points, start 8 with length 5 becomes 8 and 2.
  void SetSelection(int start, int length) override {
    const int size = static_cast<int>(Utf8Length(state_.text));
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
  }

  // Lays the text out at full width first, since only that line count tells whether an automatic
  // scroll bar is needed. In a memo 100 by 52 with the default font the text area is 96 by 48:
  // three lines of 16 pixels fit, a fourth brings the bar. Wrapped lines are then laid out again
  // at 96 - 17 = 79 pixels, so they hold 13 characters instead of 16.
  MemoView View() const {
    const int inner = state_.width - 2 * kMemoBorder;
    const int innerHeight = state_.height - 2 * kMemoBorder;
    MemoView view;
    view.lines = WrapText(state_.text, state_.fontHeight, wordWrap_ ? inner : -1);
    const int textHeight = static_cast<int>(view.lines.size()) * LineHeight(state_.fontHeight);
    view.scrollBar = scrollBars_ == ScrollStyle::Vertical ||
                     (scrollBars_ == ScrollStyle::AutoVertical && textHeight > innerHeight);
    if (view.scrollBar && wordWrap_) {
      view.lines = WrapText(state_.text, state_.fontHeight, inner - kScrollBarWidth);
    }
    return view;
  }

 private:
  Memo& memo_;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  ScrollStyle scrollBars_ = ScrollStyle::None;
  int selStart_ = 0;
  int selLength_ = 0;
};

class TrackBarPeerImpl : public ControlPeerImpl<TrackBarPeer> {
 public:
  TrackBarPeerImpl(Headless& ws, TrackBar& trackBar)
      : ControlPeerImpl(ws, trackBar), trackBar_(trackBar) {
    ws_.trackBars_[&trackBar_] = this;
  }
  ~TrackBarPeerImpl() override { ws_.trackBars_.erase(&trackBar_); }
  void SetRange(int min, int max) override {
    min_ = min;
    max_ = max;
  }
  // Stores what the component sets and reports nothing back; only Move, the user's path, limits
  // the value and notifies the component.
  void SetPosition(int position) override { position_ = position; }

  // The user moves the slider.
  void Move(int position) {
    position_ = std::clamp(position, min_, max_);
    trackBar_.DispatchPositionChanged(position_);
  }

  int min_ = 0, max_ = 0, position_ = 0;

 private:
  TrackBar& trackBar_;
};

class TimerPeerImpl : public TimerPeer {
 public:
  // The sequence number is unique within the widgetset. AdvanceTime uses it to order timers due at
  // the same moment and to recognise a timer again after its handler has run.
  TimerPeerImpl(Headless& ws, Timer& timer)
      : ws_(ws), timer_(timer), sequence_(++ws.timerSequence_) {
    ws_.timers_.push_back(this);
  }
  ~TimerPeerImpl() override { EraseValue(ws_.timers_, this); }
  // Each call restarts the full interval from the current virtual time. An interval of 0 never
  // runs, which AdvanceTime relies on: such a timer would stay due and its loop would not end.
  void Update(bool enabled, std::uint32_t intervalMs) override {
    running_ = enabled && intervalMs > 0;
    interval_ = intervalMs;
    due_ = ws_.now_ + intervalMs;
  }

  Headless& ws_;
  Timer& timer_;
  std::uint64_t sequence_;
  bool running_ = false;
  bool inHandler_ = false;
  std::uint32_t interval_ = 0;
  std::uint64_t due_ = 0;
};

// ---- Headless ----

Headless::Headless() = default;

Headless::~Headless() = default;

std::unique_ptr<FormPeer> Headless::CreateFormPeer(Form& form) {
  return std::make_unique<FormPeerImpl>(*this, form);
}

// The parent peer is not needed for any control, since a control reaches its form through
// Control::Parent.
std::unique_ptr<ButtonPeer> Headless::CreateButtonPeer(Button& button, FormPeer&) {
  return std::make_unique<ButtonPeerImpl>(*this, button);
}

std::unique_ptr<LabelPeer> Headless::CreateLabelPeer(Label& label, FormPeer&) {
  return std::make_unique<LabelPeerImpl>(*this, label);
}

std::unique_ptr<MemoPeer> Headless::CreateMemoPeer(Memo& memo, FormPeer&) {
  return std::make_unique<MemoPeerImpl>(*this, memo);
}

std::unique_ptr<TrackBarPeer> Headless::CreateTrackBarPeer(TrackBar& trackBar, FormPeer&) {
  return std::make_unique<TrackBarPeerImpl>(*this, trackBar);
}

std::unique_ptr<TimerPeer> Headless::CreateTimerPeer(Timer& timer) {
  return std::make_unique<TimerPeerImpl>(*this, timer);
}

// Uses up no script when the window is already done. The action leaves the queue before it runs,
// so a dialog opened from inside it takes the next entry rather than the same one again.
void Headless::RunScript(const std::function<bool()>& done, const std::string& what) {
  if (done()) return;
  if (scripts_.empty()) throw ScriptError("no script for " + what);
  std::function<void()> action = std::move(scripts_.front());
  scripts_.pop_front();
  action();
  if (!done()) throw ScriptError(what + " is still open after its script");
}

void Headless::RunMessageLoop(const std::function<bool()>& done) {
  RunScript(done, "the message loop");
}

// The type of a stored exception can only be found by rethrowing it, so error must hold one.
bool Headless::PassesException(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ScriptError&) {
    return true;
  } catch (...) {
    return false;
  }
}

// The active form is deactivated before the record is pushed, because ActiveForm returns nullptr
// once a dialog is open. For the same reason a dialog opened from another dialog's script sends no
// activation events.
ModalResult Headless::ShowMessageDialog(const MessageDialogSpec& spec) {
  if (Form* active = ActiveForm()) active->DispatchDeactivate();
  openDialogs_.push_back(DialogRecord{spec, mrNone, false});
  // The dialog is found again by position, not by reference: a nested dialog may make the vector
  // grow and move its records.
  const std::size_t depth = openDialogs_.size();
  struct Close {
    Headless& ws;
    std::size_t depth;
    // Moves the record to the closed ones even when the script throws, so a failed dialog does not
    // go on blocking input.
    ~Close() {
      while (ws.openDialogs_.size() >= depth) {
        ws.dialogs_.push_back(ws.openDialogs_.back());
        ws.openDialogs_.pop_back();
      }
    }
  };
  ModalResult result = mrNone;
  {
    Close close{*this, depth};
    RunScript([this, depth] { return openDialogs_[depth - 1].answered; },
              "message dialog \"" + spec.text + "\"");
    result = openDialogs_[depth - 1].result;
  }
  if (Form* active = ActiveForm()) active->DispatchActivate();
  return result;
}

// Erasing before adding moves a form that is already shown to the top without listing it twice.
// The previous form's handler may itself show another form, so the new one is activated only if it
// is still on top. While a dialog is open no events are sent; the top form is activated when the
// dialog closes.
void Headless::FormShownNow(Form& form) {
  Form* previous = ActiveForm();
  EraseValue(shown_, &form);
  shown_.push_back(&form);
  if (previous != nullptr && previous != &form) previous->DispatchDeactivate();
  if (ActiveForm() == &form) form.DispatchActivate();
}

void Headless::FormHiddenNow(Form& form) {
  // Must be read before the form leaves the list, as ActiveForm already names the next one
  // afterwards.
  const bool wasActive = ActiveForm() == &form;
  if (std::find(shown_.begin(), shown_.end(), &form) == shown_.end()) return;
  EraseValue(shown_, &form);
  form.DispatchDeactivate();
  if (wasActive) {
    if (Form* next = ActiveForm()) next->DispatchActivate();
  }
}

Form* Headless::ActiveForm() const {
  if (!openDialogs_.empty() || shown_.empty()) return nullptr;
  return shown_.back();
}

// Any open dialog blocks every form; without one, only the innermost modal form takes input.
bool Headless::InputBlocked(const Form& form) const {
  if (!openDialogs_.empty()) return true;
  return !modalStack_.empty() && modalStack_.back() != &form;
}

bool Headless::FormShown(const Form& form) const {
  return std::find(shown_.begin(), shown_.end(), &form) != shown_.end();
}

bool Headless::CanUse(const Form& form) const {
  return FormShown(form) && !InputBlocked(form);
}

void Headless::KeyDown(std::uint16_t key, ShiftState shift) {
  Form* form = ActiveForm();
  if (form == nullptr) return;
  // A false result means the form kept the key for itself. The focused control is read only
  // afterwards, so a handler that moves the focus redirects the key.
  if (!form->DispatchKeyDown(key, shift)) return;
  auto* trackBar = dynamic_cast<TrackBar*>(form->ActiveControl());
  if (trackBar == nullptr) return;
  int step = 0;
  if (key == vk::Left || key == vk::Up) step = -1;
  if (key == vk::Right || key == vk::Down) step = 1;
  // Move limits the step to the range: at position 10 of a maximum of 10, the right arrow asks for
  // 11, stays at 10 and still reports the position.
  if (step != 0) trackBars_.at(trackBar)->Move(trackBar->Position() + step);
}

void Headless::KeyUp(std::uint16_t key, ShiftState shift) {
  if (Form* form = ActiveForm()) form->DispatchKeyUp(key, shift);
}

void Headless::TypeChar(char32_t ch) {
  if (Form* form = ActiveForm()) form->DispatchKeyPress(ch);
}

// Each part looks up the active form anew. If the key down closes the form, the character and the
// key up go to the form that is active next, or nowhere.
void Headless::PressKey(std::uint16_t key, ShiftState shift, char32_t ch) {
  KeyDown(key, shift);
  if (ch != 0) TypeChar(ch);
  KeyUp(key, shift);
}

bool Headless::Click(Button& button) {
  Form& form = button.Parent();
  if (!CanUse(form) || !button.Visible() || !button.Enabled()) return false;
  // Clicking into a form that is shown but not on top brings it to the front first, with the usual
  // activation events.
  if (ActiveForm() != &form) FormShownNow(form);
  button.SetFocus();
  button.DispatchClick();
  return true;
}

// An item that belongs to no menu, or whose menu has no owner form, cannot be clicked.
bool Headless::Click(MenuItem& item) {
  MainMenu* menu = item.Menu();
  Form* form = menu != nullptr ? menu->Owner() : nullptr;
  if (form == nullptr || !CanUse(*form)) return false;
  return item.DispatchClick();
}

bool Headless::Focus(Control& control) {
  if (!CanUse(control.Parent()) || !control.CanFocus()) return false;
  control.SetFocus();
  // Asks the control instead of assuming success, because a handler may have moved the focus on.
  // DragTrackBar then leaves the slider alone.
  return control.Focused();
}

bool Headless::DragTrackBar(TrackBar& trackBar, int position) {
  if (!Focus(trackBar)) return false;
  trackBars_.at(&trackBar)->Move(position);
  return true;
}

// The peer's size is updated before the form hears of it. A form without a peer makes the lookup
// throw std::out_of_range.
void Headless::ResizeForm(Form& form, int width, int height) {
  FormPeerImpl& peer = *forms_.at(&form);
  peer.width_ = width;
  peer.height_ = height;
  form.DispatchResized(width, height);
}

bool Headless::CloseBox(Form& form) {
  if (!CanUse(form)) return false;
  form.DispatchCloseRequest();
  return true;
}

void Headless::SelectText(Memo& memo, int start, int length) {
  memos_.at(&memo)->SetSelection(start, length);
}

// Fires one timer per pass, the earliest due, and then searches again, since a handler may add,
// stop or destroy timers. With timers of 100 and 250 ms started at 0, advancing by 300 fires them
// at 100, 200, 250 and 300; a timer due exactly at the target still fires.
void Headless::AdvanceTime(std::uint32_t ms) {
  const std::uint64_t target = now_ + ms;
  for (;;) {
    TimerPeerImpl* next = nullptr;
    for (TimerPeerImpl* t : timers_) {
      if (!t->running_ || t->inHandler_ || t->due_ > target) continue;
      if (next == nullptr || t->due_ < next->due_ ||
          (t->due_ == next->due_ && t->sequence_ < next->sequence_)) {
        next = t;
      }
    }
    if (next == nullptr) break;
    // A handler may call AdvanceTime itself and move the clock past this due time; the clock must
    // not go back.
    now_ = std::max(now_, next->due_);
    // Counted from the due time, so the period does not drift. It is set before the handler runs
    // so that an Update made there, which sets a new due time, wins.
    next->due_ += next->interval_;
    next->inHandler_ = true;
    // Copied because next may no longer be valid after the handler. Numbers are not reused, so a
    // new timer at the same address is not mistaken for this one.
    const std::uint64_t sequence = next->sequence_;
    next->timer_.DispatchTimer();
    // The handler may have destroyed the timer.
    for (TimerPeerImpl* t : timers_) {
      if (t->sequence_ == sequence) t->inHandler_ = false;
    }
  }
  now_ = std::max(now_, target);
}

void Headless::OnNextModal(std::function<void()> action) {
  scripts_.push_back(std::move(action));
}

// The button is checked when the dialog opens and the action runs, not when it is queued.
void Headless::AnswerNextDialog(MsgDlgBtn button) {
  OnNextModal([this, button] { PressDialogButton(button); });
}

void Headless::AnswerNextDialogEscape() {
  OnNextModal([this] { PressDialogEscape(); });
}

void Headless::AnswerNextDialogCloseBox() {
  OnNextModal([this] { CloseDialogBox(); });
}

void Headless::AnswerNextDialogWith(ModalResult result) {
  OnNextModal([this, result] { EndDialogWith(result); });
}

// The reference points into a vector, so it must not be kept once another dialog opens or this one
// closes.
const DialogRecord& Headless::OpenDialog() const {
  if (openDialogs_.empty()) throw ScriptError("no dialog is open");
  return openDialogs_.back();
}

// Only records the answer; the dialog closes when the running action returns to RunScript. A
// second answer in the same action replaces the first.
void Headless::AnswerDialog(ModalResult result) {
  if (openDialogs_.empty()) throw ScriptError("no dialog is open");
  DialogRecord& dialog = openDialogs_.back();
  dialog.result = result;
  dialog.answered = true;
}

void Headless::PressDialogButton(MsgDlgBtn button) {
  const DialogRecord& dialog = OpenDialog();
  const auto& buttons = dialog.spec.buttons;
  if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
    throw ScriptError("the dialog \"" + dialog.spec.text + "\" has no such button");
  }
  AnswerDialog(ButtonResult(button));
}

void Headless::PressDialogEnter() {
  AnswerDialog(ButtonResult(OpenDialog().spec.defaultButton));
}

// Gives mrCancel whichever buttons the dialog shows.
void Headless::PressDialogEscape() {
  AnswerDialog(mrCancel);
}

void Headless::CloseDialogBox() {
  AnswerDialog(mrCancel);
}

void Headless::EndDialogWith(ModalResult result) {
  AnswerDialog(result);
}

// The reference lives only as long as the control's peer; a control without one makes the lookup
// throw std::out_of_range.
const ControlState& Headless::StateOf(const Control& control) const {
  return *controlStates_.at(&control);
}

MemoView Headless::ViewOf(const Memo& memo) const {
  return memos_.at(&memo)->View();
}

const MainMenu* Headless::MenuOf(const Form& form) const {
  return forms_.at(&form)->menu_;
}

const std::string& Headless::IconOf(const Form& form) const {
  return forms_.at(&form)->icon_;
}

HeadlessScope::HeadlessScope() {
  Application().Initialize();
  SetWidgetset(&ws_);
}

// The forms go first, while the widgetset is still current. Peer destructors write to the tables
// of ws_, which as a member is destroyed only after this body has finished.
HeadlessScope::~HeadlessScope() {
  Application().DestroyForms();
  Application().Initialize();
  Application().SetTitle("");
  SetWidgetset(nullptr);
}

}  // namespace ui::headless
