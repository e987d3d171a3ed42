// Controls: push button (GtkButton), static text (GtkLabel), memo (GtkTextView in a
// GtkScrolledWindow) and track bar (GtkScale).
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "ui/controls.h"
#include "ui/gtk/gtk_internal.h"
#include "ui/text.h"

namespace ui::gtk {

namespace {

// What every control peer does the same way: outer is the widget placed on the client
// area, focus the one that takes the keyboard focus (both the same for most kinds).
//
// The native widget is made by the form (ControlSlot): labels at once, as they measure
// their text, the other kinds when the form first needs its controls (it shows, or a
// handle is asked for). Until then each call on the peer waits in a list and runs, in
// order, right after the widget is made: the widget sees the same calls as one made at
// once. Each kind calls Attach at the end of its constructor.
template <class PeerT>
class ControlGtk : public PeerT, public ControlSlot {
 public:
  ControlGtk(Control& control, FormPeer& parent)
      : control_(control), form_(&parent), client_(ClientOf(parent)) {}
  ~ControlGtk() override {
    if (form_) RemoveControlSlot(*form_, *this);
    if (!outer_) return;
    Current().Unregister(&control_);
    g_signal_handlers_disconnect_by_data(outer_, this);
    if (focus_ != outer_) g_signal_handlers_disconnect_by_data(focus_, this);
    gtk_widget_destroy(outer_);
    g_object_unref(outer_);
  }

  const void* Component() const override { return &control_; }
  GtkWidget* Widget() const override { return outer_; }
  // The client area goes with the form: a control made afterwards stands on none.
  void FormGone() override { form_ = nullptr, client_ = nullptr; }
  void Make() override {
    if (outer_) return;
    outer_ = focus_ = NewWidget();
    g_object_ref_sink(outer_);
    SetControlOf(outer_, &control_);
    if (client_) ClientPlace(client_, outer_, 0, 0, 0, 0);
    gtk_widget_show(outer_);
    Current().Register(&control_, outer_);
    Setup();
    std::vector<std::function<void()>> waiting;
    waiting.swap(waiting_);
    for (const std::function<void()>& call : waiting) call();
  }

  void SetBounds(int left, int top, int width, int height) override {
    Native([=, this] {
      if (client_) ClientPlace(client_, outer_, left, top, width, height);
    });
  }
  void SetFontHeight(int height) override {
    Native([=, this] { ApplyFontHeight(focus_, height); });
  }
  void SetEnabled(bool enabled) override {
    Native([=, this] { gtk_widget_set_sensitive(outer_, enabled); });
  }
  void SetVisible(bool visible) override {
    Native([=, this] { gtk_widget_set_visible(outer_, visible); });
  }
  void SetFocus() override {
    MakeNow();
    gtk_widget_grab_focus(focus_);
    // A widget that had the window's focus already gets no new report from GTK.
    GtkWidget* top = gtk_widget_get_toplevel(focus_);
    if (GTK_IS_WINDOW(top) && gtk_window_get_focus(GTK_WINDOW(top)) == focus_)
      control_.Parent().DispatchFocusChanged(&control_);
  }

 protected:
  // The native widget placed on the client area.
  virtual GtkWidget* NewWidget() = 0;
  // What the kind does to its new widget (signals, settings), before the waiting calls.
  virtual void Setup() {}

  // Adds the control to its form; now: made at once.
  void Attach(bool now) { AddControlSlot(*form_, *this, now); }
  // Runs call on the native widget: now when it is made, else right after it is.
  void Native(std::function<void()> call) {
    if (outer_) {
      call();
    } else {
      waiting_.push_back(std::move(call));
    }
  }
  // Makes the native widget now (with the form's other controls, in their order).
  void MakeNow() {
    if (outer_) return;
    if (form_) MakeControls(*form_);
    Make();
  }

  Control& control_;
  FormPeer* form_;     // nullptr when the form peer is gone
  GtkWidget* client_;  // the form's client area; nullptr when the form peer is gone
  GtkWidget* outer_ = nullptr;
  GtkWidget* focus_ = nullptr;

 private:
  std::vector<std::function<void()>> waiting_;
};

class ButtonGtk final : public ControlGtk<ButtonPeer> {
 public:
  ButtonGtk(Button& button, FormPeer& parent) : ControlGtk(button, parent), button_(button) {
    Attach(false);
  }
  void SetText(const std::string& text) override {
    Native([this, text] {
      gtk_button_set_label(GTK_BUTTON(outer_), Mnemonic(text).c_str());
      SetFontHeight(fontHeight_);
    });
  }
  // On the caption's label too: inherited style reaches it only at the next frame.
  void SetFontHeight(int height) override {
    Native([this, height] {
      fontHeight_ = height;
      ApplyFontHeight(outer_, height);
      GtkWidget* child = gtk_bin_get_child(GTK_BIN(outer_));
      if (child && GTK_IS_LABEL(child)) ApplyFontHeight(child, height);
    });
  }

 private:
  GtkWidget* NewWidget() override { return gtk_button_new(); }
  void Setup() override {
    gtk_button_set_use_underline(GTK_BUTTON(outer_), TRUE);
    g_signal_connect(outer_, "clicked", G_CALLBACK(OnClicked), this);
#if !GTK_CHECK_VERSION(3, 0, 0)
    g_signal_connect(outer_, "key-release-event", G_CALLBACK(OnKeyRelease), this);
#endif
  }
  static void OnClicked(GtkButton*, gpointer self) {
    auto* me = static_cast<ButtonGtk*>(self);
    // The focus comes here before the click counts, as with a mouse click on Windows (a
    // control left behind reports OnExit first).
    if (!gtk_widget_has_focus(me->outer_)) me->SetFocus();
    me->button_.DispatchClick();
  }
#if !GTK_CHECK_VERSION(3, 0, 0)
  // GTK 2 makes Return or Space on a button a timed press that grabs the keyboard: the
  // key's release reaches the button alone, not the window, so the form's key preview
  // hears of it here.
  static gboolean OnKeyRelease(GtkWidget* widget, GdkEventKey* e, gpointer self) {
    if (!gtk_widget_has_grab(widget)) return FALSE;  // the window had it
    std::uint16_t key = VirtualKey(e);
    if (key != 0)
      static_cast<ButtonGtk*>(self)->button_.Parent().DispatchKeyUp(key, StateOf(e->state));
    return FALSE;
  }
#endif
  Button& button_;
  int fontHeight_ = 0;
};

class LabelGtk final : public ControlGtk<LabelPeer> {
 public:
  LabelGtk(Label& label, FormPeer& parent) : ControlGtk(label, parent) { Attach(true); }
  void SetText(const std::string& text) override {
    text_ = NativeLines(text);
    gtk_label_set_text(GTK_LABEL(outer_), text_.c_str());
  }
  void SetAlignment(Alignment alignment) override {
    float x = 0.0f;
    GtkJustification j = GTK_JUSTIFY_LEFT;
    if (alignment == Alignment::RightJustify) x = 1.0f, j = GTK_JUSTIFY_RIGHT;
    if (alignment == Alignment::Center) x = 0.5f, j = GTK_JUSTIFY_CENTER;
    SetXAlign(x);
    gtk_label_set_justify(GTK_LABEL(outer_), j);
  }
  void SetWordWrap(bool wrap) override {
    gtk_label_set_line_wrap(GTK_LABEL(outer_), wrap);
    gtk_label_set_line_wrap_mode(GTK_LABEL(outer_), PANGO_WRAP_WORD_CHAR);
  }
  Size MeasureText(int wrapWidth) override {
    // The font the label draws with, from its style as it is now (a new font height is
    // in it at once).
    PangoFontDescription* font = FontOf(outer_, fontHeight_);
    PangoLayout* layout = pango_layout_new(gtk_widget_get_pango_context(outer_));
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text_.data(), int(text_.size()));
    if (wrapWidth >= 0) {
      pango_layout_set_width(layout, wrapWidth * PANGO_SCALE);
      pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    pango_font_description_free(font);
    return {wrapWidth >= 0 ? wrapWidth : w, h};
  }
  void SetFontHeight(int height) override {
    fontHeight_ = height;
    ApplyFontHeight(outer_, height);
  }

 private:
  GtkWidget* NewWidget() override { return gtk_label_new(""); }
  void Setup() override { SetXAlign(0.0f); }
  // Top-aligned text, placed across by x.
  void SetXAlign(float x) {
#if GTK_CHECK_VERSION(3, 0, 0)
    gtk_label_set_xalign(GTK_LABEL(outer_), x);
    gtk_label_set_yalign(GTK_LABEL(outer_), 0.0f);
#else
    gtk_misc_set_alignment(GTK_MISC(outer_), x, 0.0f);
#endif
  }
  std::string text_;
  int fontHeight_ = 0;
};

GtkWidget* NewScrolledWindow() {
  GtkWidget* scrolled = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scrolled), GTK_SHADOW_IN);
#if GTK_CHECK_VERSION(3, 16, 0)
  // Scroll bars that take their room, as on Windows, instead of overlays.
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scrolled), FALSE);
#endif
  GtkWidget* view = gtk_text_view_new();
  gtk_container_add(GTK_CONTAINER(scrolled), view);
  gtk_widget_show(view);
  return scrolled;
}

class MemoGtk final : public ControlGtk<MemoPeer> {
 public:
  MemoGtk(Memo& memo, FormPeer& parent) : ControlGtk(memo, parent) { Attach(false); }

  void SetText(const std::string& text) override {
    Native([this, text] {
      std::string native = NativeLines(text);
      gtk_text_buffer_set_text(Buffer(), native.data(), int(native.size()));
      Offsets(text);
    });
  }
  void SetReadOnly(bool readOnly) override {
    Native([this, readOnly] { gtk_text_view_set_editable(View(), !readOnly); });
  }
  void SetWordWrap(bool wrap) override {
    Native([this, wrap] {
      wrap_ = wrap;
      gtk_text_view_set_wrap_mode(View(), wrap ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
      ApplyPolicy();
    });
  }
  void SetScrollBars(ScrollStyle style) override {
    Native([this, style] {
      scroll_ = style;
      ApplyPolicy();
    });
  }
  void GetSelection(int& start, int& length) override {
    MakeNow();
    GtkTextIter a, b;
    gtk_text_buffer_get_selection_bounds(Buffer(), &a, &b);
    int s = offsets_.ToCodePoint(gtk_text_iter_get_offset(&a));
    int e = offsets_.ToCodePoint(gtk_text_iter_get_offset(&b));
    start = s;
    length = e - s;
  }
  void SetSelection(int start, int length) override {
    Native([this, start, length] {
      GtkTextIter a, b;
      gtk_text_buffer_get_iter_at_offset(Buffer(), &a, offsets_.ToNative(start));
      gtk_text_buffer_get_iter_at_offset(Buffer(), &b, offsets_.ToNative(start + length));
      gtk_text_buffer_select_range(Buffer(), &b, &a);
    });
  }

 private:
  GtkWidget* NewWidget() override { return NewScrolledWindow(); }
  void Setup() override {
    focus_ = gtk_bin_get_child(GTK_BIN(outer_));
    SetControlOf(focus_, &control_);
    gtk_text_view_set_left_margin(View(), 2);
    gtk_text_view_set_right_margin(View(), 2);
    ApplyPolicy();
    SetWordWrap(true);
  }
  GtkTextView* View() const { return GTK_TEXT_VIEW(focus_); }
  GtkTextBuffer* Buffer() const { return gtk_text_view_get_buffer(View()); }

  void ApplyPolicy() {
    GtkPolicyType v = GTK_POLICY_NEVER;
    if (scroll_ == ScrollStyle::Vertical) v = GTK_POLICY_ALWAYS;
    if (scroll_ == ScrollStyle::AutoVertical) v = GTK_POLICY_AUTOMATIC;
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(outer_),
                                   wrap_ ? GTK_POLICY_NEVER : GTK_POLICY_AUTOMATIC, v);
  }

  // The buffer offset (in characters, with one LF per line break) of every code point of
  // the component's text; a CR LF takes one character there.
  void Offsets(const std::string& text) {
    offsets_.Clear();
    std::vector<std::string> cps = Utf8CodePoints(text);
    int native = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
      offsets_.Add(native);
      const bool crBeforeLf = cps[i] == "\r" && i + 1 < cps.size() && cps[i + 1] == "\n";
      if (!crBeforeLf) ++native;
    }
    offsets_.Add(native);
  }

  bool wrap_ = true;
  ScrollStyle scroll_ = ScrollStyle::None;
  TextOffsets offsets_;
};

GtkWidget* NewScale() {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_scale_new_with_range(GTK_ORIENTATION_HORIZONTAL, 0, 10, 1);
#else
  return gtk_hscale_new_with_range(0, 10, 1);
#endif
}

class TrackBarGtk final : public ControlGtk<TrackBarPeer> {
 public:
  TrackBarGtk(TrackBar& trackBar, FormPeer& parent)
      : ControlGtk(trackBar, parent), trackBar_(trackBar) {
    Attach(false);
  }
  void SetText(const std::string&) override {}
  void SetRange(int min, int max) override {
    Native([this, min, max] { ApplyRange(min, max); });
  }
  void SetPosition(int position) override {
    Native([this, position] {
      setting_ = true;
      gtk_range_set_value(GTK_RANGE(outer_), position);
      setting_ = false;
    });
  }

 private:
  GtkWidget* NewWidget() override { return NewScale(); }
  void Setup() override {
    gtk_scale_set_draw_value(GTK_SCALE(outer_), FALSE);
    gtk_scale_set_digits(GTK_SCALE(outer_), 0);
    gtk_range_set_round_digits(GTK_RANGE(outer_), 0);
    g_signal_connect(outer_, "value-changed", G_CALLBACK(OnValueChanged), this);
  }
  void ApplyRange(int min, int max) {
    setting_ = true;
#if GTK_CHECK_VERSION(3, 0, 0)
    gtk_range_set_range(GTK_RANGE(outer_), min, max);
#else
    // GTK 2's gtk_range_set_range refuses a range of one value.
    GtkAdjustment* adj = gtk_range_get_adjustment(GTK_RANGE(outer_));
    const double value = std::clamp(gtk_adjustment_get_value(adj), double(min), double(max));
    gtk_adjustment_configure(adj, value, min, max, 1, 1, 0);
#endif
    gtk_range_set_increments(GTK_RANGE(outer_), 1, std::max(1, (max - min) / 5));
    setting_ = false;
  }
  static void OnValueChanged(GtkRange* range, gpointer self) {
    auto* me = static_cast<TrackBarGtk*>(self);
    if (me->setting_) return;
    me->trackBar_.DispatchPositionChanged(int(std::lround(gtk_range_get_value(range))));
  }
  TrackBar& trackBar_;
  bool setting_ = false;
};

}  // namespace

std::unique_ptr<ButtonPeer> GtkWidgetset::CreateButtonPeer(Button& button, FormPeer& parent) {
  return std::make_unique<ButtonGtk>(button, parent);
}
std::unique_ptr<LabelPeer> GtkWidgetset::CreateLabelPeer(Label& label, FormPeer& parent) {
  return std::make_unique<LabelGtk>(label, parent);
}
std::unique_ptr<MemoPeer> GtkWidgetset::CreateMemoPeer(Memo& memo, FormPeer& parent) {
  return std::make_unique<MemoGtk>(memo, parent);
}
std::unique_ptr<TrackBarPeer> GtkWidgetset::CreateTrackBarPeer(TrackBar& trackBar,
                                                               FormPeer& parent) {
  return std::make_unique<TrackBarGtk>(trackBar, parent);
}

}  // namespace ui::gtk
