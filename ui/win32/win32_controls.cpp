// Controls: push button, static text, read-only memo (EDIT) and track bar (comctl32).
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "ui/controls.h"
#include "ui/text.h"
#include "ui/win32/win32_internal.h"

namespace ui::win32 {

namespace {

// Implements the control peers as child windows of a form's window. ControlWin keeps the
// properties; a derived constructor ends with Place, which either builds the window through
// MakeNative and Create or puts the peer on the form's pending list until Materialize. Input comes
// back by two paths: focus messages through the subclass procedure and Subclassed, and clicks and
// scrolling through the parent form, which finds the peer with NativeControl::From and calls
// OnCommand or OnScroll. Each setter stores its value first and touches the window only if there
// is one, so a window made later starts out with the same state.
const wchar_t kControlProp[] = L"PernovalControl";

LRESULT CALLBACK ControlSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                 DWORD_PTR ref);

// The properties every control peer keeps to apply them to its native window, made when
// the form's controls go live (ControlsLive) and again when the window is rebuilt.
// Until the window is there, the setters only keep the properties.
template <class PeerT>
class ControlWin : public PeerT, public NativeControl {
 public:
  ControlWin(Control& control, FormPeer& parent) : control_(control), form_(AsFormWin(parent)) {}
  // A peer still pending must leave both lists, or the form would later call Materialize on a dead
  // object. This uses form_, so the form's peer has to outlive its control peers.
  ~ControlWin() override {
    Destroy();
    if (pending_) {
      RemovePendingControl(form_, *this);
      Current().UnregisterPending(&control_);
    }
  }

  Control& Component() override { return control_; }

  void SetBounds(int left, int top, int width, int height) override {
    left_ = left, top_ = top, width_ = width, height_ = height;
    if (hwnd_) MoveWindow(hwnd_, left, top, width, height, TRUE);
    // Comes after MoveWindow because the memo's override measures the window at its new size.
    BoundsChanged();
  }
  void SetText(const std::string& text) override {
    text_ = text;
    if (hwnd_) SetWindowTextW(hwnd_, NativeText().c_str());
    TextChanged();
  }
  void SetFontHeight(int height) override {
    fontHeight_ = height;
    HFONT old = font_;
    font_ = nullptr;
    // The control is given the new font before the old one is deleted, since a window does not own
    // its font and would go on drawing with a dead handle. Without a window font_ stays null, and
    // Font() makes it from the new height when it is needed.
    if (hwnd_) {
      font_ = MakeFont(height);
      SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    if (old) DeleteObject(old);
    TextChanged();
  }
  void SetEnabled(bool enabled) override {
    enabled_ = enabled;
    if (hwnd_) EnableWindow(hwnd_, enabled);
  }
  void SetVisible(bool visible) override {
    visible_ = visible;
    if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
  }
  void SetFocus() override {
    // A window that does not exist cannot take the focus, so a pending control is built now, ahead
    // of the others on the form's list.
    Materialize();
    ::SetFocus(hwnd_);
  }

  void Materialize() override {
    if (!pending_) return;
    // Cleared first, so that a second call returns at once and the destructor no longer looks for
    // the peer in the pending lists.
    pending_ = false;
    RemovePendingControl(form_, *this);
    Current().UnregisterPending(&control_);
    MakeNative();
  }

  LRESULT Subclassed(UINT msg, WPARAM wp, LPARAM lp) override {
    switch (msg) {
      case WM_SETFOCUS: {
        // The control finishes taking the focus before the component hears of it, so handlers run
        // by the dispatch find the native state settled.
        LRESULT r = Comctl32().DefSubclassProc(hwnd_, msg, wp, lp);
        control_.Parent().DispatchFocusChanged(&control_);
        return r;
      }
      case WM_KILLFOCUS: {
        LRESULT r = Comctl32().DefSubclassProc(hwnd_, msg, wp, lp);
        // Only a move to the form itself is a focus change within the form; a move to a
        // control reports from there, a move to another window is no change here.
        if (reinterpret_cast<HWND>(wp) == HwndOf(form_))
          control_.Parent().DispatchFocusChanged(nullptr);
        return r;
      }
      default:
        return Comctl32().DefSubclassProc(hwnd_, msg, wp, lp);
    }
  }

 protected:
  // Called by the constructor of each peer once its own properties are set: makes the
  // native window now when the form's controls are live, otherwise when they go live.
  void Place() {
    // Runs from the derived constructors and not from ControlWin's own: MakeNative is pure here,
    // and a virtual call during the base constructor would not reach the derived class.
    if (ControlsLive(form_)) {
      MakeNative();
      return;
    }
    pending_ = true;
    AddPendingControl(form_, *this);
    Current().RegisterPending(&control_, this);
  }
  // Makes the native window of the peer from the properties kept so far (Create).
  virtual void MakeNative() = 0;
  // The font of the control, made when first needed.
  HFONT Font() {
    if (!font_) font_ = MakeFont(fontHeight_);
    return font_;
  }

  // Makes the native window with the properties kept so far.
  void Create(const wchar_t* cls, DWORD style, DWORD exStyle = 0) {
    const CommonControls& comctl32 = Comctl32();
    hwnd_ = CreateWindowExW(exStyle, cls, NativeText().c_str(),
                            style | WS_CHILD | (visible_ ? WS_VISIBLE : 0), left_, top_, width_,
                            height_, HwndOf(form_), nullptr, Instance(), nullptr);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font()), FALSE);
    if (!enabled_) EnableWindow(hwnd_, FALSE);
    // The cast matters: NativeControl is the second base, so its address differs from that of the
    // whole object. From and ControlSubclass turn the bare pointer back into a NativeControl,
    // which works only if exactly that address was stored.
    SetPropW(hwnd_, kControlProp, static_cast<NativeControl*>(this));
    comctl32.SetWindowSubclass(hwnd_, ControlSubclass, 1,
                               reinterpret_cast<DWORD_PTR>(static_cast<NativeControl*>(this)));
    Current().Register(&control_, hwnd_);
  }
  void Destroy() {
    // The registration, subclass and property go before the window does, so messages sent during
    // DestroyWindow no longer reach the peer. The font goes last, when nothing draws with it. The
    // kept properties remain, so Create can follow.
    if (!hwnd_) return;
    Current().Unregister(&control_);
    Comctl32().RemoveWindowSubclass(hwnd_, ControlSubclass, 1);
    RemovePropW(hwnd_, kControlProp);
    DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    if (font_) DeleteObject(font_);
    font_ = nullptr;
  }
  virtual std::wstring NativeText() const { return WideLines(text_); }
  virtual void BoundsChanged() {}
  virtual void TextChanged() {}

  Control& control_;
  FormWin& form_;
  std::string text_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int fontHeight_ = 0;
  HFONT font_ = nullptr;
  bool enabled_ = true;
  bool visible_ = true;
  // The native window is still to come (the peer is on its form's list).
  bool pending_ = false;
};

class ButtonWin final : public ControlWin<ButtonPeer> {
 public:
  ButtonWin(Button& button, FormPeer& parent) : ControlWin(button, parent), button_(button) {
    Place();
  }
  void OnCommand(int code) override {
    if (code == BN_CLICKED) button_.DispatchClick();
  }

 private:
  void MakeNative() override { Create(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON); }
  std::wstring NativeText() const override { return Wide(text_); }
  Button& button_;
};

class LabelWin final : public ControlWin<LabelPeer> {
 public:
  LabelWin(Label& label, FormPeer& parent) : ControlWin(label, parent) { Place(); }
  void SetAlignment(Alignment alignment) override {
    alignment_ = alignment;
    Restyle();
  }
  void SetWordWrap(bool wrap) override {
    wrap_ = wrap;
    Restyle();
  }
  Size MeasureText(int wrapWidth) override {
    std::wstring text = NativeText();
    // Without its window yet, the label measures on the screen: the same device, font
    // and mapping mode as the label's own window.
    HDC dc = GetDC(hwnd_);
    HGDIOBJ old = SelectObject(dc, Font());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    // An empty text still measures one line high and 0 wide, because DrawTextW is skipped for it.
    Size size{0, int(tm.tmHeight)};
    if (!text.empty()) {
      RECT r{0, 0, wrapWidth < 0 ? 0 : wrapWidth, 0};
      UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrapWidth < 0 ? 0 : DT_WORDBREAK);
      DrawTextW(dc, text.c_str(), int(text.size()), &r, flags);
      size = {int(r.right - r.left), int(r.bottom - r.top)};
    }
    // DT_CALCRECT may return another width than the one asked for, for instance when a single word
    // is wider than wrapWidth; the interface promises wrapWidth itself.
    if (wrapWidth >= 0) size.width = wrapWidth;
    SelectObject(dc, old);
    ReleaseDC(hwnd_, dc);
    return size;
  }

 private:
  void MakeNative() override { Create(L"STATIC", Style()); }
  DWORD Style() const {
    DWORD s = SS_NOPREFIX;
    switch (alignment_) {
      case Alignment::RightJustify:
        s |= SS_RIGHT;
        break;
      case Alignment::Center:
        s |= SS_CENTER;
        break;
      case Alignment::LeftJustify:
        // Wrapping makes a difference for left-justified text only: the static control's centred
        // and right-aligned styles wrap by themselves.
        s |= wrap_ ? SS_LEFT : SS_LEFTNOWORDWRAP;
        break;
    }
    return s;
  }
  void Restyle() {
    if (!hwnd_) return;
    LONG style = GetWindowLongW(hwnd_, GWL_STYLE);
    // The alignment styles are numbers in one field, not separate bits, so the old one is cleared
    // before the new one is put in. Going from SS_RIGHT (2) to SS_CENTER (1) by OR alone would
    // give 3, a different control type.
    style = (style & ~LONG(SS_TYPEMASK)) | LONG(Style());
    SetWindowLongW(hwnd_, GWL_STYLE, style);
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  Alignment alignment_ = Alignment::LeftJustify;
  bool wrap_ = false;
};

class MemoWin final : public ControlWin<MemoPeer> {
 public:
  MemoWin(Memo& memo, FormPeer& parent) : ControlWin(memo, parent) { Place(); }

  void SetReadOnly(bool readOnly) override {
    readOnly_ = readOnly;
    if (hwnd_) SendMessageW(hwnd_, EM_SETREADONLY, readOnly, 0);
  }
  void SetWordWrap(bool wrap) override {
    if (wrap == wrap_) return;
    // An edit control takes its wrapping from the styles it is created with, so a change needs a
    // new window. The test above spares that when the value stays the same.
    wrap_ = wrap;
    Rebuild();
  }
  void SetScrollBars(ScrollStyle style) override {
    if (style == scroll_) return;
    scroll_ = style;
    Rebuild();
  }
  void GetSelection(int& start, int& length) override {
    Materialize();
    DWORD s = 0, e = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    // Windows counts UTF-16 units with CR LF breaks, the component counts code points. Both ends
    // are converted before subtracting, as the length differs between the two counts too.
    int a = offsets_.ToCodePoint(int(s)), b = offsets_.ToCodePoint(int(e));
    start = a;
    length = b - a;
  }
  void SetSelection(int start, int length) override {
    Materialize();
    SendMessageW(hwnd_, EM_SETSEL, offsets_.ToNative(start), offsets_.ToNative(start + length));
  }

 private:
  void MakeNative() override { Build(); }
  void Build() {
    DWORD style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL;
    // ES_AUTOHSCROLL is what turns wrapping off in a multi-line edit control; the horizontal bar
    // comes with it, whatever scroll_ says.
    if (!wrap_) style |= ES_AUTOHSCROLL | WS_HSCROLL;
    if (scroll_ != ScrollStyle::None) style |= WS_VSCROLL;
    if (readOnly_) style |= ES_READONLY;
    Create(L"EDIT", style, WS_EX_CLIENTEDGE);
    Offsets();
    UpdateScrollBar();
  }
  void Rebuild() {
    if (!hwnd_) return;  // the window to come has the new style from the start
    // Selection and focus live in the native window alone, so they are read before Destroy and put
    // back after Build. The raw offsets stay valid because the new window gets the same text.
    // Restoring the focus reports the control to the form again.
    DWORD s = 0, e = 0;
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    bool focused = GetFocus() == hwnd_;
    Destroy();
    Build();
    SendMessageW(hwnd_, EM_SETSEL, s, e);
    if (focused) ::SetFocus(hwnd_);
  }
  void BoundsChanged() override { UpdateScrollBar(); }
  void TextChanged() override {
    Offsets();
    UpdateScrollBar();
  }
  // The vertical scroll bar of AutoVertical: shown only while the lines do not fit.
  void UpdateScrollBar() {
    if (!hwnd_ || scroll_ != ScrollStyle::AutoVertical) return;
    // Showing or hiding the bar changes the width left for text and so perhaps the number of
    // wrapped lines, hence a second measurement. With 10 lines of 16 pixels in a height of 150,
    // 160 > 150 shows the bar; the second round finds it shown and returns. Two rounds at most, so
    // the loop ends in any case.
    for (int round = 0; round < 2; ++round) {
      HDC dc = GetDC(hwnd_);
      HGDIOBJ old = SelectObject(dc, Font());
      TEXTMETRICW tm{};
      GetTextMetricsW(dc, &tm);
      SelectObject(dc, old);
      ReleaseDC(hwnd_, dc);
      RECT fr{};
      SendMessageW(hwnd_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&fr));
      int lineHeight = std::max<int>(1, tm.tmHeight);
      int lines = int(SendMessageW(hwnd_, EM_GETLINECOUNT, 0, 0));
      bool need = lines * lineHeight > (fr.bottom - fr.top);
      bool shown = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_VSCROLL) != 0;
      if (need == shown) return;
      ShowScrollBar(hwnd_, SB_VERT, need);
    }
  }
  // Native (UTF-16, CR LF) offset of every code point of the component's text.
  void Offsets() {
    // Adds one entry per code point. For "a", LF, "b" the entries are 0, 1, 3 and the end 4, since
    // the lone LF is two units in the control. In a CR LF pair each half counts 1, and a surrogate
    // pair is one entry that advances by 2. Must run again whenever text_ changes, or selections
    // land in the wrong place.
    offsets_.Clear();
    std::wstring w = Wide(text_);
    int native = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      offsets_.Add(native);
      wchar_t c = w[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < w.size()) {
        native += 2;
        ++i;
      } else if (c == L'\r') {
        bool pair = i + 1 < w.size() && w[i + 1] == L'\n';
        native += pair ? 1 : 2;
      } else if (c == L'\n') {
        bool afterCr = i > 0 && w[i - 1] == L'\r';
        native += afterCr ? 1 : 2;
      } else {
        native += 1;
      }
    }
    // The end of the text is a position too: a selection that reaches the last character, or a
    // caret behind it, needs this extra entry.
    offsets_.Add(native);
  }

  bool readOnly_ = false;
  bool wrap_ = true;
  ScrollStyle scroll_ = ScrollStyle::None;
  TextOffsets offsets_;
};

class TrackBarWin final : public ControlWin<TrackBarPeer> {
 public:
  TrackBarWin(TrackBar& trackBar, FormPeer& parent)
      : ControlWin(trackBar, parent), trackBar_(trackBar) {
    Place();
  }
  void SetRange(int min, int max) override {
    min_ = min, max_ = max;
    ranged_ = true;
    if (hwnd_) SendRange();
  }
  void SetPosition(int position) override {
    position_ = position;
    positioned_ = true;
    if (hwnd_) SendPosition();
  }
  void OnScroll() override {
    // Asks the control for its position, because the scroll message carries one only for some of
    // its codes, such as dragging the thumb.
    trackBar_.DispatchPositionChanged(int(SendMessageW(hwnd_, TBM_GETPOS, 0, 0)));
  }

 private:
  void MakeNative() override {
    Create(TRACKBAR_CLASSW, WS_TABSTOP | TBS_HORZ | TBS_AUTOTICKS | TBS_BOTTOM);
    // The range first: a new range moves the position into it.
    if (ranged_) SendRange();
    if (positioned_) SendPosition();
  }
  void SendRange() {
    // Two messages instead of TBM_SETRANGE, which packs both limits into 16 bits each. Only the
    // second one redraws.
    SendMessageW(hwnd_, TBM_SETRANGEMIN, FALSE, min_);
    SendMessageW(hwnd_, TBM_SETRANGEMAX, TRUE, max_);
  }
  void SendPosition() { SendMessageW(hwnd_, TBM_SETPOS, TRUE, position_); }
  std::wstring NativeText() const override { return {}; }
  TrackBar& trackBar_;
  int min_ = 0, max_ = 0, position_ = 0;
  // Tell a value that was set from the initial zeros: until the setters have run, the native
  // control keeps its own range and position instead of being squeezed to 0..0.
  bool ranged_ = false, positioned_ = false;
};

LRESULT CALLBACK ControlSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR,
                                 DWORD_PTR ref) {
  auto* native = reinterpret_cast<NativeControl*>(ref);
  // A message for a window that is not the peer's current one goes straight to the default
  // handling, as Subclassed works on hwnd_ and not on the handle of the message.
  if (native && native->Hwnd() == hwnd) {
    return native->Subclassed(msg, wp, lp);
  }
  return Comctl32().DefSubclassProc(hwnd, msg, wp, lp);
}

}  // namespace

NativeControl* NativeControl::From(HWND hwnd) {
  // Gives nullptr for a window without the property, such as one not made by Create; callers have
  // to test for it.
  return static_cast<NativeControl*>(GetPropW(hwnd, kControlProp));
}

std::unique_ptr<ButtonPeer> Win32Widgetset::CreateButtonPeer(Button& button, FormPeer& parent) {
  return std::make_unique<ButtonWin>(button, parent);
}
std::unique_ptr<LabelPeer> Win32Widgetset::CreateLabelPeer(Label& label, FormPeer& parent) {
  return std::make_unique<LabelWin>(label, parent);
}
std::unique_ptr<MemoPeer> Win32Widgetset::CreateMemoPeer(Memo& memo, FormPeer& parent) {
  return std::make_unique<MemoWin>(memo, parent);
}
std::unique_ptr<TrackBarPeer> Win32Widgetset::CreateTrackBarPeer(TrackBar& trackBar,
                                                                 FormPeer& parent) {
  return std::make_unique<TrackBarWin>(trackBar, parent);
}

}  // namespace ui::win32
