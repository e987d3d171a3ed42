/*
 * Keeps the process-wide state of the GTK widgetset and the helpers that turn texts, keys, fonts
 * and window activation into GTK's terms on both GTK 2 and GTK 3. Opening GTK comes first: the
 * constructor refuses to go on without a display and then makes its object the one Current
 * returns, which the peers use to register their native widgets. Handle looks a component up in
 * that registry, first running its pending maker if there is one, so a widget can be made as late
 * as its first use. Timers and the message loop both rest on GLib's main loop, so a timer fires
 * only while some loop is running.
 */
#include "ui/gtk/gtk_widgetset.h"

#include <stdexcept>

#include "ui/controls.h"
#include "ui/gtk/gtk_internal.h"
#include "ui/native_widgetset.h"
#include "ui/timer.h"

namespace ui::gtk {

namespace {

// Not owned: set by the constructor and cleared by the destructor of the widgetset it points to.
GtkWidgetset* g_current = nullptr;

// A timer: a GLib timeout source that lives while the timer runs.
class TimerGtk final : public TimerPeer {
 public:
  explicit TimerGtk(Timer& timer) : timer_(timer) {}
  // Removing the source here keeps GLib from calling Tick with a pointer to a destroyed peer.
  ~TimerGtk() override { Stop(); }
  // Each call starts the interval afresh, even with unchanged values, because the old source goes
  // first; without that, two sources would fire side by side. An interval of 0 leaves the timer
  // stopped even when enabled.
  void Update(bool enabled, std::uint32_t intervalMs) override {
    Stop();
    if (enabled && intervalMs > 0) source_ = g_timeout_add(intervalMs, Tick, this);
  }

 private:
  static gboolean Tick(gpointer data) {
    // The handler may stop, restart or destroy the timer: nothing of it is touched
    // afterwards. A stopped or restarted source is gone already, whatever this returns.
    static_cast<TimerGtk*>(data)->timer_.DispatchTimer();
    // Keeps a source that is still running, so the timer repeats until Stop.
    return G_SOURCE_CONTINUE;
  }
  // Zeroing the id makes a second call harmless; GLib ids are never 0, so 0 can stand for "not
  // running".
  void Stop() {
    if (source_ != 0) g_source_remove(source_);
    source_ = 0;
  }
  Timer& timer_;
  guint source_ = 0;
};

// The key under which a widget carries its Control pointer; ControlOf and SetControlOf must use
// the same one.
GQuark ControlQuark() {
  static GQuark q = g_quark_from_static_string("pernoval-control");
  return q;
}

#if GTK_CHECK_VERSION(3, 0, 0)
GQuark CssQuark() {
  static GQuark q = g_quark_from_static_string("pernoval-font-css");
  return q;
}
#endif

}  // namespace

// Throws instead of returning a null reference, so peers may be made, used and destroyed only
// while a widgetset exists.
GtkWidgetset& Current() {
  if (!g_current) throw std::logic_error("no GTK widgetset");
  return *g_current;
}

// The length is passed along, so a NUL byte inside the text counts as malformed and is replaced
// too; the copy from the C string is therefore not cut short.
std::string NativeText(const std::string& utf8) {
  gchar* valid = g_utf8_make_valid(utf8.data(), gssize(utf8.size()));
  std::string out(valid);
  g_free(valid);
  return out;
}

// Works byte by byte, which is sound because a CR byte never occurs inside a multi-byte UTF-8
// character. "a\r\nb\rc" becomes "a\nb\nc"; a CR as the last byte also becomes one LF.
std::string NativeLines(const std::string& utf8) {
  std::string in = NativeText(utf8), out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r') {
      out += '\n';
      if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
    } else {
      out += in[i];
    }
  }
  return out;
}

void SetWindowIcon(GtkWidget* window, const std::string& icon) {
  if (icon.empty()) {
    gtk_window_set_icon(GTK_WINDOW(window), nullptr);
    return;
  }
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("ico", nullptr);
  // GTK has no loader when its image library lacks the format; the window then keeps its icon.
  if (loader == nullptr) return;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(icon.data()), icon.size(),
                              nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    // The image belongs to the loader. The window takes its own reference, so the loader can be
    // released below.
    GdkPixbuf* image = gdk_pixbuf_loader_get_pixbuf(loader);
    if (image != nullptr) gtk_window_set_icon(GTK_WINDOW(window), image);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
}

// "&&" stands for a literal ampersand, and a literal underscore must be doubled or GTK would read
// it as a mnemonic mark: "A && &B_1" becomes "A & _B__1". The validation can come last because
// both marks are plain ASCII.
std::string Mnemonic(const std::string& caption) {
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    char c = caption[i];
    if (c == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      } else {
        out += '_';
      }
    } else if (c == '_') {
      out += "__";
    } else {
      out += c;
    }
  }
  return NativeText(out);
}

void ApplyFontHeight(GtkWidget* widget, int height) {
#if GTK_CHECK_VERSION(3, 0, 0)
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  // The provider of the previous call hangs on the widget itself. It is taken off before the
  // height is looked at, so that height 0 falls back to the theme's font and repeated calls do not
  // pile up providers.
  auto* old = static_cast<GtkCssProvider*>(g_object_get_qdata(G_OBJECT(widget), CssQuark()));
  if (old) {
    gtk_style_context_remove_provider(context, GTK_STYLE_PROVIDER(old));
    g_object_set_qdata(G_OBJECT(widget), CssQuark(), nullptr);  // drops the reference
  }
  if (height <= 0) return;
  GtkCssProvider* css = gtk_css_provider_new();
  std::string rule = "* { font-size: " + std::to_string(height) + "px; }";
  gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
  gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The widget takes over the reference from gtk_css_provider_new and drops it when the entry is
  // replaced or the widget is finalized.
  g_object_set_qdata_full(G_OBJECT(widget), CssQuark(), css, g_object_unref);
#else
  // GTK 2: the widget's own font (the default font with an absolute size), which inner
  // widgets do not inherit.
  if (height <= 0) {
    gtk_widget_modify_font(widget, nullptr);
    return;
  }
  PangoFontDescription* font = FontOf(widget, 0);
  // Pango counts in units of 1/PANGO_SCALE, that is 1024 to the pixel: a height of 16 is set as
  // 16384.
  pango_font_description_set_absolute_size(font, double(height) * PANGO_SCALE);
  gtk_widget_modify_font(widget, font);
  pango_font_description_free(font);
#endif
}

PangoFontDescription* FontOf(GtkWidget* widget, int height) {
  PangoFontDescription* font = nullptr;
#if GTK_CHECK_VERSION(3, 0, 0)
  (void)height;
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  // Gives a newly allocated description with the provider of ApplyFontHeight already taken into
  // account, which is why the height is not needed here.
  gtk_style_context_get(context, gtk_style_context_get_state(context), "font", &font, nullptr);
#else
  // A style set with gtk_widget_modify_font reaches the widget's style only when GTK
  // next computes it: the height is applied here.
  gtk_widget_ensure_style(widget);
  font = pango_font_description_copy(gtk_widget_get_style(widget)->font_desc);
  if (height > 0) pango_font_description_set_absolute_size(font, double(height) * PANGO_SCALE);
#endif
  return font;
}

GtkRequisition RequestedSize(GtkWidget* widget) {
  GtkRequisition size{0, 0};
#if GTK_CHECK_VERSION(3, 0, 0)
  gtk_widget_get_preferred_size(widget, nullptr, &size);
#else
  gtk_widget_size_request(widget, &size);
#endif
  return size;
}

GtkWidget* BoxNew(bool vertical, int spacing) {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_box_new(vertical ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL, spacing);
#else
  return vertical ? gtk_vbox_new(FALSE, spacing) : gtk_hbox_new(FALSE, spacing);
#endif
}

// Goes from the most specific to the most general: named keys, function keys, letters and digits,
// then the number pad. A key that fits none of them gives 0, which the form's key handlers take as
// no key to report.
std::uint16_t VirtualKey(const GdkEventKey* e) {
  switch (e->keyval) {
    case GDK_KEY_BackSpace:
      return vk::Back;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
      return vk::Tab;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return vk::Return;
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
      return vk::Shift;
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
      return vk::Control;
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
    case GDK_KEY_Meta_L:
    case GDK_KEY_Meta_R:
    case GDK_KEY_ISO_Level3_Shift:
      return vk::Menu;
    case GDK_KEY_Escape:
      return vk::Escape;
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
      return vk::Space;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
      return vk::Prior;
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
      return vk::Next;
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
      return vk::End;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
      return vk::Home;
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
      return vk::Left;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
      return vk::Up;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
      return vk::Right;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
      return vk::Down;
    case GDK_KEY_Insert:
    case GDK_KEY_KP_Insert:
      return 45;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
      return vk::Delete;
    default:
      break;
  }
  if (e->keyval >= GDK_KEY_F1 && e->keyval <= GDK_KEY_F24)
    return std::uint16_t(vk::F1 + (e->keyval - GDK_KEY_F1));
  // Letters and digits by the key's place: the keyval the key gives without modifiers.
  guint plain = 0;
  // The translation ignores modifiers but keeps the keyboard group, so Shift+1 on a US layout,
  // whose keyval is '!', still gives '1'.
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
  if (!gdk_keymap_translate_keyboard_state(keymap, e->hardware_keycode, GdkModifierType(0),
                                           e->group, &plain, nullptr, nullptr, nullptr)) {
    plain = e->keyval;
  }
  plain = gdk_keyval_to_upper(plain);
  if ((plain >= 'A' && plain <= 'Z') || (plain >= '0' && plain <= '9')) return std::uint16_t(plain);
  // When the unmodified key is no Latin letter or digit, the keyval of the event itself gets a
  // chance.
  guint upper = gdk_keyval_to_upper(e->keyval);
  if ((upper >= 'A' && upper <= 'Z') || (upper >= '0' && upper <= '9')) return std::uint16_t(upper);
  // Reached only by keyvals that mean digits on the pad; its navigation keyvals were handled in
  // the switch. KP_3 gives 96 + 3 = 99.
  if (e->keyval >= GDK_KEY_KP_0 && e->keyval <= GDK_KEY_KP_9)
    return std::uint16_t(96 + (e->keyval - GDK_KEY_KP_0));  // the number pad's keys
  return 0;
}

ShiftState StateOf(guint state) {
  ShiftState s = 0;
  if (state & GDK_SHIFT_MASK) s |= ssShift;
  if (state & GDK_CONTROL_MASK) s |= ssCtrl;
  if (state & GDK_MOD1_MASK) s |= ssAlt;
  return s;
}

// The keys in the switch come before the modifier tests, so they give their character even with
// Ctrl or Alt held.
char32_t KeyChar(const GdkEventKey* e) {
  switch (e->keyval) {
    case GDK_KEY_Escape:
      return 27;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return 13;
    case GDK_KEY_BackSpace:
      return 8;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
      return 9;
    default:
      break;
  }
  if (e->is_modifier) return 0;
  // Must precede the Ctrl test: with Alt held, Ctrl+letter types nothing either.
  if ((e->state & GDK_MOD1_MASK) != 0) return 0;
  gunichar ch = gdk_keyval_to_unicode(e->keyval);
  if ((e->state & GDK_CONTROL_MASK) != 0) {
    std::uint16_t key = VirtualKey(e);
    // Ctrl+C gives 'C' - 'A' + 1 = 3; Ctrl with a digit or another key gives 0. Going through
    // VirtualKey makes the result independent of Shift and Caps Lock.
    return (key >= 'A' && key <= 'Z') ? char32_t(key - 'A' + 1) : 0;
  }
  if (ch < 32 || ch == 127) return 0;
  return char32_t(ch);
}

OtherWindowsInsensitive::OtherWindowsInsensitive(GtkWidget* except) {
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    auto* w = GTK_WIDGET(l->data);
    // Windows that are insensitive already are left out, so nested modal windows work: the inner
    // one restores just what it disabled itself, and those disabled by the outer one stay so until
    // that ends.
    if (w == except || !gtk_widget_get_visible(w) || !gtk_widget_get_sensitive(w)) continue;
    if (gtk_window_get_window_type(GTK_WINDOW(w)) != GTK_WINDOW_TOPLEVEL) continue;
    // The reference keeps the pointer valid for the destructor even if the window is destroyed
    // while the modal loop runs.
    g_object_ref(w);
    gtk_widget_set_sensitive(w, FALSE);
    windows_.push_back(w);
  }
  g_list_free(all);
}

OtherWindowsInsensitive::~OtherWindowsInsensitive() {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    gtk_widget_set_sensitive(*it, TRUE);
    g_object_unref(*it);
  }
}

Control* ControlOf(GtkWidget* widget) {
  return widget ? static_cast<Control*>(g_object_get_qdata(G_OBJECT(widget), ControlQuark()))
                : nullptr;
}

void SetControlOf(GtkWidget* widget, Control* control) {
  // The widget does not own the control and no destroy function is set; passing nullptr takes the
  // entry off.
  g_object_set_qdata(G_OBJECT(widget), ControlQuark(), control);
}

GtkWindow* ActiveWindow() {
  GtkWindow* active = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l && !active; l = l->next) {
    auto* w = GTK_WINDOW(l->data);
    if (gtk_widget_get_visible(GTK_WIDGET(w)) && gtk_window_is_active(w)) active = w;
  }
  g_list_free(all);
  return active;
}

void Reactivate(GtkWindow* window) {
  // A hidden window is left alone because gtk_window_present would show it.
  if (!window || !gtk_widget_get_visible(GTK_WIDGET(window))) return;
  gtk_window_present(window);
  if (GdkWindow* w = gtk_widget_get_window(GTK_WIDGET(window)))
    gdk_window_focus(w, GDK_CURRENT_TIME);
}

namespace {

bool OpenGtk() {
  // The font map loads the font configuration in a thread of its own from its creation.
  // Made before GTK starts, that work runs beside GTK's start and the loading of its theme
  // instead of holding up the first text measured (the main window's menu bar). GTK takes
  // this same font map, the default one of the thread.
  pango_cairo_font_map_get_default();
  // Unlike gtk_init, this reports a display that cannot be opened instead of ending the program.
  return gtk_init_check(nullptr, nullptr) != FALSE;
}

}  // namespace

// The static runs OpenGtk once per process and keeps its result, so a failure is remembered and
// not tried again.
bool GtkWidgetset::Open() {
  static const bool opened = OpenGtk();
  return opened;
}

GtkWidgetset::GtkWidgetset() {
  if (!Open()) throw std::runtime_error("GTK cannot open the display");
  g_current = this;
}

GtkWidgetset::~GtkWidgetset() {
  // The check leaves a widgetset made later in place when an earlier one is destroyed.
  if (g_current == this) g_current = nullptr;
}

std::unique_ptr<TimerPeer> GtkWidgetset::CreateTimerPeer(Timer& timer) {
  return std::make_unique<TimerGtk>(timer);
}

ModalResult GtkWidgetset::ShowMessageDialog(const MessageDialogSpec& spec) {
  return RunMessageDialog(spec);
}

void GtkWidgetset::SetClipboardText(const std::string& text) {
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  std::string native = NativeText(text);
  gtk_clipboard_set_text(cb, native.data(), gint(native.size()));
}

std::string GtkWidgetset::ClipboardText() {
  GtkClipboard* cb = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  // Runs the main loop while it waits for the clipboard's owner, so timers and event handlers can
  // run before this returns. No text on the clipboard gives nullptr, and so an empty string.
  gchar* text = gtk_clipboard_wait_for_text(cb);
  std::string out = text ? text : "";
  g_free(text);
  return out;
}

Size GtkWidgetset::ScreenSize() {
  GdkRectangle r{};
#if GTK_CHECK_VERSION(3, 22, 0)
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // A display need not name a primary monitor; the first one stands in. With no monitor at all the
  // size is the default Size.
  if (!monitor && gdk_display_get_n_monitors(display) > 0)
    monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return {};
  gdk_monitor_get_geometry(monitor, &r);
#else
  GdkScreen* screen = gdk_screen_get_default();
  if (!screen || gdk_screen_get_n_monitors(screen) <= 0) return {};
  gdk_screen_get_monitor_geometry(screen, gdk_screen_get_primary_monitor(screen), &r);
#endif
  return {r.width, r.height};
}

// Each pass blocks until there is something to handle, so done is asked again only after an event,
// timer or idle call; a done that holds at the start handles nothing.
void GtkWidgetset::RunMessageLoop(const std::function<bool()>& done) {
  while (!done()) gtk_main_iteration_do(TRUE);
}

GtkWidget* GtkWidgetset::Handle(const void* component) const {
  if (auto maker = makers_.find(component); maker != makers_.end()) {
    // Copied because the maker erases its own map entry through SetMaker while it runs, which
    // would destroy the function being executed. The handle is looked up afterwards, since making
    // the control is what registers it.
    const std::function<void()> make = maker->second;  // takes itself off the map
    make();
  }
  auto it = handles_.find(component);
  return it == handles_.end() ? nullptr : it->second;
}

// A second maker for a component replaces the first; an empty one removes the entry, and it is
// fine if there was none.
void GtkWidgetset::SetMaker(const void* component, std::function<void()> make) {
  if (make) {
    makers_[component] = std::move(make);
  } else {
    makers_.erase(component);
  }
}

void GtkWidgetset::Register(const void* component, GtkWidget* widget) {
  // Holds the bare pointer without a reference, so a peer must call Unregister before its widget
  // goes.
  handles_[component] = widget;
}

void GtkWidgetset::Unregister(const void* component) {
  handles_.erase(component);
}

}  // namespace ui::gtk

namespace ui {

std::unique_ptr<Widgetset> CreateNativeWidgetset() {
  // Asked first so that a missing display gives nullptr rather than the constructor's exception.
  if (!gtk::GtkWidgetset::Open()) return nullptr;
  return std::make_unique<gtk::GtkWidgetset>();
}

}  // namespace ui
