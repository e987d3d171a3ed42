// Forms: top-level GtkWindows placed by their client area, with a menu bar above it.
#include <algorithm>
#include <map>
#include <vector>

#include "ui/forms.h"
#include "ui/gtk/gtk_internal.h"
#include "ui/menus.h"

namespace ui::gtk {

namespace {

const char kClientKey[] = "pernoval-client";

}  // namespace

class FormGtk final : public FormPeer {
 public:
  explicit FormGtk(Form& form) : form_(form) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(window_);
    box_ = BoxNew(true, 0);
    client_ = ClientNew();
    gtk_box_pack_end(GTK_BOX(box_), client_, TRUE, TRUE, 0);
    gtk_container_add(GTK_CONTAINER(window_), box_);
    gtk_widget_show(box_);
    gtk_widget_show(client_);
    g_object_set_data(G_OBJECT(window_), kClientKey, client_);
    g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
    g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
    g_signal_connect(window_, "key-release-event", G_CALLBACK(OnKeyRelease), this);
    g_signal_connect_after(window_, "set-focus", G_CALLBACK(OnSetFocus), this);
    g_signal_connect(window_, "notify::is-active", G_CALLBACK(OnActiveChanged), this);
    g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
    Current().Register(&form_, window_);
    Current().SetMaker(&form_, [this] { MakeControls(); });
  }

  ~FormGtk() override {
    Current().SetMaker(&form_, nullptr);
    for (ControlSlot* slot : slots_) {
      Current().SetMaker(slot->Component(), nullptr);
      slot->FormGone();
    }
    Current().Unregister(&form_);
    ForgetMenu();
    Remember(nullptr);
    if (activateIdle_ != 0) g_source_remove(activateIdle_);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
    g_object_unref(window_);
  }

  void SetCaption(const std::string& caption) override {
    gtk_window_set_title(GTK_WINDOW(window_), NativeText(caption).c_str());
  }

  void SetIcon(const std::string& icon) override { SetWindowIcon(window_, icon); }

  void SetBounds(int left, int top, int width, int height) override {
    left_ = left, top_ = top, width_ = width, height_ = height;
    pendingConfigure_ = gtk_widget_get_visible(window_);
    ApplyBounds();
  }

  void SetVisible(bool visible) override {
    if (visible) {
      MakeControls();
      ApplyBounds();
      if (!gtk_widget_get_visible(window_)) Remember(ActiveWindow());
      // GTK puts the focus somewhere when it shows a window; the component chooses.
      presenting_ = true;
      gtk_window_present(GTK_WINDOW(window_));
      presenting_ = false;
      // Without a window manager nobody hands out the keyboard focus: take it.
      if (GdkWindow* w = gtk_widget_get_window(window_)) gdk_window_focus(w, GDK_CURRENT_TIME);
    } else {
      const bool wasActive = gtk_window_is_active(GTK_WINDOW(window_));
      gtk_widget_hide(window_);
      if (reportedActive_) form_.DispatchDeactivate();
      reportedActive_ = false;
      // The window that was active before this one was shown becomes active again.
      if (wasActive) Reactivate(previous_);
      Remember(nullptr);
    }
  }

  void SetMenu(const MainMenu* menu) override {
    ForgetMenu();
    if (menu) {
      menubar_ = gtk_menu_bar_new();
      for (MenuItem* item : menu->Items()) AddItem(menubar_, *item);
      gtk_box_pack_start(GTK_BOX(box_), menubar_, FALSE, FALSE, 0);
      gtk_widget_show_all(menubar_);
    }
    ApplyBounds();  // the menu bar is not part of the client area
  }

  void UpdateMenuItem(const MenuItem& item) override {
    auto it = items_.find(&item);
    if (it == items_.end()) return;
    gtk_menu_item_set_label(GTK_MENU_ITEM(it->second), Mnemonic(item.Caption()).c_str());
    SetItemSensitive(it->second, item.Enabled());
  }

  void RunModal(const std::function<bool()>& done) override {
    OtherWindowsInsensitive others(window_);
    gtk_window_set_modal(GTK_WINDOW(window_), TRUE);
    while (!done()) gtk_main_iteration_do(TRUE);
    gtk_window_set_modal(GTK_WINDOW(window_), FALSE);
  }

  GtkWidget* Client() const { return client_; }

  void AddControl(ControlSlot& slot, bool now) {
    slots_.push_back(&slot);
    if (now || controlsMade_) {
      slot.Make();
    } else {
      Current().SetMaker(slot.Component(), [this] { MakeControls(); });
    }
  }

  void RemoveControl(ControlSlot& slot) {
    Current().SetMaker(slot.Component(), nullptr);
    std::erase(slots_, &slot);
  }

  // The controls not made yet are made in the order of their creation; a control made
  // before (a label, which measures its text at once) that was created after one of them
  // moves behind it on the client area, so that the client holds (and draws) its controls
  // in that order as well.
  void MakeControls() {
    if (controlsMade_) return;
    controlsMade_ = true;
    Current().SetMaker(&form_, nullptr);
    bool behind = false;
    for (ControlSlot* slot : slots_) {
      if (slot->Widget() == nullptr) {
        Current().SetMaker(slot->Component(), nullptr);
        slot->Make();
        behind = true;
      } else if (behind) {
        ClientToEnd(client_, slot->Widget());
      }
    }
  }

 private:
  void Remember(GtkWindow* window) {
    if (previous_) g_object_remove_weak_pointer(G_OBJECT(previous_), WeakSlot());
    previous_ = window == GTK_WINDOW(window_) ? nullptr : window;
    if (previous_) g_object_add_weak_pointer(G_OBJECT(previous_), WeakSlot());
  }
  gpointer* WeakSlot() { return reinterpret_cast<gpointer*>(&previous_); }

  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<FormGtk*>(self)->form_.DispatchCloseRequest();
    return TRUE;  // the component hides the window itself
  }

  static gboolean OnKeyPress(GtkWidget*, GdkEventKey* e, gpointer self) {
    return static_cast<FormGtk*>(self)->KeyDown(e);
  }

  static gboolean OnKeyRelease(GtkWidget*, GdkEventKey* e, gpointer self) {
    auto* me = static_cast<FormGtk*>(self);
    std::uint16_t key = VirtualKey(e);
    if (key == 0) return FALSE;
    return me->form_.DispatchKeyUp(key, StateOf(e->state)) ? FALSE : TRUE;
  }

  // The form sees the key before the focused control; the window's own handling (which
  // passes the key on to the focus widget) runs only when the form lets the key through.
  gboolean KeyDown(GdkEventKey* e) {
    std::uint16_t key = VirtualKey(e);
    const ShiftState shift = StateOf(e->state);
    if (key != 0 && !form_.DispatchKeyDown(key, shift)) return TRUE;
    char32_t ch = KeyChar(e);
    if (ch != 0 && !form_.DispatchKeyPress(ch)) return TRUE;
    if (key == vk::Tab && (shift & (ssCtrl | ssAlt)) == 0) {
      // Tab moves the focus through the form's controls in tab order.
      std::vector<Control*> order = form_.TabOrderList();
      if (!order.empty()) {
        size_t i = 0;
        while (i < order.size() && order[i] != form_.ActiveControl()) ++i;
        const size_t n = order.size();
        const bool back = (shift & ssShift) != 0;
        size_t next = i >= n ? 0 : (back ? (i + n - 1) % n : (i + 1) % n);
        order[next]->SetFocus();
      }
      return TRUE;
    }
    return FALSE;
  }

  static void OnSetFocus(GtkWindow*, GtkWidget* widget, gpointer self) {
    auto* me = static_cast<FormGtk*>(self);
    if (me->presenting_) return;
    Control* control = nullptr;
    for (GtkWidget* w = widget; w && w != me->client_ && !control; w = gtk_widget_get_parent(w))
      control = ControlOf(w);
    me->form_.DispatchFocusChanged(control);
  }

  static void OnActiveChanged(GObject*, GParamSpec*, gpointer self) {
    auto* me = static_cast<FormGtk*>(self);
    const bool active = gtk_window_is_active(GTK_WINDOW(me->window_));
    if (active == me->reportedActive_) return;
    me->reportedActive_ = active;
    if (active) {
      // Reported from the loop, so that a handler may open a modal window.
      if (me->activateIdle_ == 0) me->activateIdle_ = g_idle_add(ReportActivate, me);
    } else {
      me->form_.DispatchDeactivate();
    }
  }

  static gboolean ReportActivate(gpointer self) {
    auto* me = static_cast<FormGtk*>(self);
    me->activateIdle_ = 0;
    if (me->reportedActive_) me->form_.DispatchActivate();
    return G_SOURCE_REMOVE;
  }

  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure* e, gpointer self) {
    auto* me = static_cast<FormGtk*>(self);
    const int clientHeight = e->height - me->MenuHeight();
    const bool asSet = e->x == me->left_ && e->y == me->top_ && e->width == me->width_ &&
                       clientHeight == me->height_;
    if (asSet) {
      me->pendingConfigure_ = false;
      return FALSE;
    }
    // Until the window has the bounds last set, events tell of older ones.
    if (me->pendingConfigure_) return FALSE;
    if (e->x != me->left_ || e->y != me->top_) {
      me->left_ = e->x, me->top_ = e->y;
      me->form_.DispatchMoved(e->x, e->y);
    }
    if (e->width != me->width_ || clientHeight != me->height_) {
      me->width_ = e->width, me->height_ = clientHeight;
      me->form_.DispatchResized(e->width, clientHeight);
    }
    return FALSE;
  }

  static void OnItemActivate(GtkMenuItem* native, gpointer item) {
    // GTK runs the handler of an insensitive item too.
    if (!gtk_widget_is_sensitive(GTK_WIDGET(native))) return;
    static_cast<MenuItem*>(item)->DispatchClick();
  }

  // GTK's menu bar takes a press and release within about half a second on an item
  // without a submenu for the opening of a menu: it only highlights the item, and a second
  // click runs it. An item of ours runs on one click, like every other: the release on
  // such an item closes the menu bar and runs the item here, before GTK sees it (so a
  // long press runs it once too). Items with a submenu keep GTK's own handling.
  static gboolean OnBarItemRelease(GtkWidget* native, GdkEventButton* e, gpointer item) {
    if (e->button != 1 || !gtk_widget_is_sensitive(native)) return FALSE;
    if (GtkWidget* bar = gtk_widget_get_parent(native); bar && GTK_IS_MENU_SHELL(bar))
      gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
    static_cast<MenuItem*>(item)->DispatchClick();
    return TRUE;
  }

  // A submenu is a window of its own to GTK: its items do not follow the item above
  // them, so the submenu is made insensitive with it.
  static void SetItemSensitive(GtkWidget* native, bool enabled) {
    gtk_widget_set_sensitive(native, enabled);
    if (GtkWidget* sub = gtk_menu_item_get_submenu(GTK_MENU_ITEM(native)))
      gtk_widget_set_sensitive(sub, enabled);
  }

  void AddItem(GtkWidget* shell, MenuItem& item) {
    const bool onBar = shell == menubar_;
    GtkWidget* native = item.Caption() == "-"
                            ? gtk_separator_menu_item_new()
                            : gtk_menu_item_new_with_mnemonic(Mnemonic(item.Caption()).c_str());
    if (!item.Items().empty()) {
      GtkWidget* sub = gtk_menu_new();
      for (MenuItem* child : item.Items()) AddItem(sub, *child);
      gtk_menu_item_set_submenu(GTK_MENU_ITEM(native), sub);
    } else {
      g_signal_connect(native, "activate", G_CALLBACK(OnItemActivate), &item);
      if (onBar && item.Caption() != "-")
        g_signal_connect(native, "button-release-event", G_CALLBACK(OnBarItemRelease), &item);
    }
    SetItemSensitive(native, item.Enabled());
    gtk_menu_shell_append(GTK_MENU_SHELL(shell), native);
    items_[&item] = native;
    Current().Register(&item, native);
  }

  void ForgetMenu() {
    for (auto& [item, native] : items_) Current().Unregister(item);
    items_.clear();
    if (menubar_) gtk_widget_destroy(menubar_);
    menubar_ = nullptr;
  }

  int MenuHeight() const {
    if (!menubar_) return 0;
    return RequestedSize(menubar_).height;
  }

  void ApplyBounds() {
    gtk_window_move(GTK_WINDOW(window_), left_, top_);
    gtk_window_resize(GTK_WINDOW(window_), width_ > 0 ? width_ : 1,
                      height_ + MenuHeight() > 0 ? height_ + MenuHeight() : 1);
  }

  Form& form_;
  GtkWidget* window_ = nullptr;
  GtkWidget* box_ = nullptr;
  GtkWidget* client_ = nullptr;
  GtkWidget* menubar_ = nullptr;
  std::map<const MenuItem*, GtkWidget*> items_;
  std::vector<ControlSlot*> slots_;  // in the order of creation
  bool controlsMade_ = false;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool pendingConfigure_ = false;
  bool presenting_ = false;
  bool reportedActive_ = false;
  guint activateIdle_ = 0;
  GtkWindow* previous_ = nullptr;  // weak: active before this window was shown
};

GtkWidget* ClientOf(FormPeer& peer) {
  return static_cast<FormGtk&>(peer).Client();
}

void AddControlSlot(FormPeer& form, ControlSlot& slot, bool now) {
  static_cast<FormGtk&>(form).AddControl(slot, now);
}

void RemoveControlSlot(FormPeer& form, ControlSlot& slot) {
  static_cast<FormGtk&>(form).RemoveControl(slot);
}

void MakeControls(FormPeer& form) {
  static_cast<FormGtk&>(form).MakeControls();
}

GtkWidget* GtkWidgetset::ClientArea(const Form& form) const {
  GtkWidget* window = Handle(&form);
  return window ? static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(window), kClientKey))
                : nullptr;
}

std::unique_ptr<FormPeer> GtkWidgetset::CreateFormPeer(Form& form) {
  return std::make_unique<FormGtk>(form);
}

}  // namespace ui::gtk
