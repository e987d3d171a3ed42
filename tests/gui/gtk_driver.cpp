/*
 * Drives GTK windows from within the test process and reads back what they show, on GTK 3 and GTK
 * 2 alike. Work that must happen inside somebody else's loop, such as a modal dialog's, is queued
 * as GLib timeouts, while the waiting functions turn the main loop themselves. Synthesized events
 * go straight to gtk_main_do_event and are handled before the call returns; a click through the X
 * server takes effect only once the loop runs again. Nothing is remembered between calls except
 * queued timeouts, which own their callbacks.
 */
#include "tests/gui/gtk_driver.h"

#include "ui/gtk/gtk_internal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

// After gtest: the X headers define None, Bool, True and False as macros.
// clang-format off
#include <gdk/gdkx.h>
#include <X11/extensions/XTest.h>
// clang-format on

namespace gtktest {

namespace {

// Runs the callable but leaves it allocated: G_SOURCE_REMOVE makes GLib drop the source, and that
// calls DeleteLater. Deleting it here as well would free it twice.
gboolean RunLater(gpointer data) {
  auto* fn = static_cast<std::function<void()>*>(data);
  (*fn)();
  return G_SOURCE_REMOVE;
}

void DeleteLater(gpointer data) {
  delete static_cast<std::function<void()>*>(data);
}

// The event names only the top-level's window, and GTK passes it on to that window's focus widget.
// So `widget` selects the window, not the receiver, and the top-level must be realized.
void SendKey(GtkWidget* widget, GdkEventType type, guint keyval, guint state) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  GdkDisplay* display = gtk_widget_get_display(top);
  GdkEvent* ev = gdk_event_new(type);
  // gdk_event_free releases the event's window, so the event needs a reference of its own; without
  // it the widget would lose one it still relies on.
  ev->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top)));
  ev->key.send_event = TRUE;
  ev->key.time = GDK_CURRENT_TIME;
  ev->key.state = state;
  ev->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  // A keyval can sit on several keys; the first entry is taken. With no entry, the key code and
  // group stay 0 from gdk_event_new, and `keys` stays null, which g_free accepts. Modifiers are
  // not derived from the entry: the caller passes them in `state`.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &n) &&
      n > 0) {
    ev->key.hardware_keycode = guint16(keys[0].keycode);
    ev->key.group = guint8(keys[0].group);
  }
  g_free(keys);
  switch (keyval) {
    case GDK_KEY_Shift_L:
    case GDK_KEY_Shift_R:
    case GDK_KEY_Control_L:
    case GDK_KEY_Control_R:
    case GDK_KEY_Alt_L:
    case GDK_KEY_Alt_R:
      ev->key.is_modifier = 1;
      break;
    default:
      break;
  }
#if GTK_CHECK_VERSION(3, 20, 0)
  gdk_event_set_device(ev, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
#endif
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

// GTK finds the receiving widget through the event's window. A button has a separate input window
// for this; an event on the window it draws on would go to the widget owning that one.
void SendButton(GtkWidget* widget, GdkEventType type) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkWindow* target = GTK_IS_BUTTON(widget) ? gtk_button_get_event_window(GTK_BUTTON(widget))
                                            : gtk_widget_get_window(widget);
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  GdkEvent* ev = gdk_event_new(type);
  ev->button.window = GDK_WINDOW(g_object_ref(target));
  ev->button.send_event = TRUE;
  ev->button.time = GDK_CURRENT_TIME;
  ev->button.button = 1;
  // Event windows of buttons cover the allocation; other widgets draw on their parent's.
  const bool own = GTK_IS_BUTTON(widget) || gtk_widget_get_has_window(widget);
  // Coordinates are relative to the target window. An 80x24 label without its own window,
  // allocated at (10, 40), is hit at (50, 52); a button of that size and place at (40, 12).
  ev->button.x = (own ? 0 : a.x) + a.width / 2.0;
  ev->button.y = (own ? 0 : a.y) + a.height / 2.0;
  // An event's state describes the moment just before it, so button 1 counts as held for the
  // release but not for the press.
  if (type == GDK_BUTTON_RELEASE) ev->button.state = GDK_BUTTON1_MASK;
#if GTK_CHECK_VERSION(3, 20, 0)
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  gdk_event_set_device(ev, pointer);
  gdk_event_set_source_device(ev, pointer);
#else
  ev->button.device = gdk_display_get_core_pointer(display);
#endif
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

}  // namespace

void Later(int ms, std::function<void()> fn) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, guint(ms), RunLater,
                     new std::function<void()>(std::move(fn)), DeleteLater);
}

void When(std::function<bool()> ready, std::function<void()> fn) {
  struct Pending {
    std::function<bool()> ready;
    std::function<void()> fn;
    std::chrono::steady_clock::time_point until;
  };
  // The deadline counts from this call, not from the first poll, so time before any loop starts
  // running is used up too.
  auto* p = new Pending{std::move(ready), std::move(fn),
                        std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs)};
  // GLib does not dispatch a source again while its callback is running, so fn may open a nested
  // modal loop without being started a second time. The Pending object is deleted only after fn
  // has returned and the source is removed.
  g_timeout_add_full(
      G_PRIORITY_DEFAULT, 5,
      [](gpointer data) -> gboolean {
        auto* p = static_cast<Pending*>(data);
        const bool ready = p->ready();
        if (!ready && std::chrono::steady_clock::now() < p->until) return G_SOURCE_CONTINUE;
        // EXPECT rather than ASSERT: an ASSERT would return before fn is called.
        EXPECT_TRUE(ready) << "the awaited state did not come within " << kWaitMs << " ms";
        p->fn();
        return G_SOURCE_REMOVE;
      },
      p, [](gpointer data) { delete static_cast<Pending*>(data); });
}

// The dialog is looked up anew in both steps, so no pointer is held between polls. After a
// timeout, fn still gets a dialog that exists but never became active.
void WhenDialog(const std::string& title, std::function<void(GtkWidget*)> fn) {
  When(
      [title] {
        GtkWidget* dialog = FindDialog(title);
        return Shown(dialog) && gtk_window_is_active(GTK_WINDOW(dialog));
      },
      [title, fn = std::move(fn)] {
        GtkWidget* dialog = FindDialog(title);
        ASSERT_NE(dialog, nullptr) << title;
        fn(dialog);
      });
}

bool WaitUntil(const std::function<bool()>& ready) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (!ready()) {
    // Asks once more at the deadline, so a condition that came true since the last check still
    // counts.
    if (std::chrono::steady_clock::now() >= until) return ready();
    // Wakes up at least every few milliseconds, also when no event comes.
    bool tick = false;
    // The blocking iteration below returns only when something is dispatched, and this timeout
    // guarantees that. It writes to a local variable, so it must be gone before the scope ends.
    guint source = g_timeout_add(
        5, [](gpointer t) -> gboolean { return *static_cast<bool*>(t) = true, G_SOURCE_REMOVE; },
        &tick);
    while (!tick && !ready()) gtk_main_iteration_do(TRUE);
    // Once it has ticked, the source has removed itself, and removing its id again would be an
    // error.
    if (!tick) g_source_remove(source);
  }
  return true;
}

void Settle() {
  // Waits until the X server has processed all requests sent so far, so that events they cause
  // have arrived before the loop below asks whether any are pending.
  gdk_display_sync(gdk_display_get_default());
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// Accepts null and windows not yet realized, both giving false, so callers can poll with the
// result of a lookup.
bool Shown(GtkWidget* window) {
  GdkWindow* w = window ? gtk_widget_get_window(window) : nullptr;
  return w && gtk_widget_get_mapped(window) && gdk_window_is_viewable(w) &&
         (gdk_window_get_state(w) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

bool WaitShown(GtkWidget* window) {
  return WaitUntil([window] { return Shown(window); });
}

bool Ready(GtkWidget* window) {
  if (!WaitShown(window)) return false;
  Settle();
  return true;
}

void Pump(int ms) {
  bool done = false;
  // Capturing `done` by reference works because the loop cannot end before this callback has run.
  // The timer also wakes the blocking iteration when no other event comes.
  Later(ms, [&done] { done = true; });
  while (!done) gtk_main_iteration_do(TRUE);
}

Box WindowBox(GtkWidget* window, GtkWidget* client) {
  Box b;
  // The origin is that of the window without the window manager's frame. An unrealized window
  // leaves the position at 0, 0.
  if (GdkWindow* w = gtk_widget_get_window(window)) gdk_window_get_origin(w, &b.left, &b.top);
  GtkAllocation a;
  gtk_widget_get_allocation(client, &a);
  b.width = a.width;
  b.height = a.height;
  return b;
}

Box ChildBox(GtkWidget* widget, GtkWidget* ancestor) {
  Box b;
  gtk_widget_translate_coordinates(widget, ancestor, 0, 0, &b.left, &b.top);
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  b.width = a.width;
  b.height = a.height;
  return b;
}

void KeyDown(GtkWidget* widget, guint keyval, guint state) {
  SendKey(widget, GDK_KEY_PRESS, keyval, state);
}
void KeyUp(GtkWidget* widget, guint keyval, guint state) {
  SendKey(widget, GDK_KEY_RELEASE, keyval, state);
}
void Tap(GtkWidget* widget, guint keyval, guint state) {
  KeyDown(widget, keyval, state);
  KeyUp(widget, keyval, state);
}

// Handlers run inside this call. If one opens a modal dialog, Click returns only after that dialog
// ends, so whatever answers it has to be queued beforehand.
void Click(GtkWidget* widget) {
#if !GTK_CHECK_VERSION(3, 0, 0)
  // A GTK 2 button counts a click only with the pointer inside it.
  if (GTK_IS_BUTTON(widget)) {
    GdkEvent* ev = gdk_event_new(GDK_ENTER_NOTIFY);
    ev->crossing.window = GDK_WINDOW(g_object_ref(gtk_button_get_event_window(GTK_BUTTON(widget))));
    ev->crossing.send_event = TRUE;
    ev->crossing.time = GDK_CURRENT_TIME;
    ev->crossing.mode = GDK_CROSSING_NORMAL;
    ev->crossing.detail = GDK_NOTIFY_NONLINEAR;
    gtk_main_do_event(ev);
    gdk_event_free(ev);
  }
#endif
  SendButton(widget, GDK_BUTTON_PRESS);
  SendButton(widget, GDK_BUTTON_RELEASE);
}

bool PointerClick(GtkWidget* widget, bool toInactive) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  // As a user clicks: on a window that is there and has the focus (a window manager gives
  // it the focus only after it has mapped it; a GtkMenu has no focus of its own).
  if (!WaitShown(top)) return false;
  // The check of the parent covers menu items, whose parent is the menu.
  if (!toInactive && !GTK_IS_MENU(widget) && !GTK_IS_MENU(gtk_widget_get_parent(widget))) {
    // A window manager that has only just started may not hand the focus to a window
    // mapped in its first moments (seen with openbox on a loaded machine); the window then
    // asks for it once, as a user would bring it to the front.
    const auto asked = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    bool presented = false;
    if (!WaitUntil([&] {
          if (gtk_window_is_active(GTK_WINDOW(top))) return true;
          // Asks for the focus at most once; polling then goes on for the rest of kWaitMs.
          if (!presented && std::chrono::steady_clock::now() >= asked) {
            presented = true;
            gtk_window_present_with_time(GTK_WINDOW(top), GDK_CURRENT_TIME);
          }
          return false;
        }))
      return false;
  }
  Display* dpy = GDK_DISPLAY_XDISPLAY(gtk_widget_get_display(widget));
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(dpy, &event, &error, &major, &minor)) {
    ADD_FAILURE() << "the X server has no XTEST";
    return false;
  }
  // The size is read once, while the position is computed anew on each poll because the window may
  // still move.
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  // Where the widget is on the screen, and whether the server has the pointer there.
  auto target = [&](int& x, int& y) {
    int ox = 0, oy = 0, wx = 0, wy = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &ox, &oy);
    gtk_widget_translate_coordinates(widget, top, 0, 0, &wx, &wy);
    // With the window at (100, 50) and an 81x24 widget at (20, 30) in it, the target is (160, 92);
    // the halves are rounded down.
    x = ox + wx + a.width / 2;
    y = oy + wy + a.height / 2;
  };
  // Succeeds only when the server already reports the pointer on the exact target. Otherwise it
  // sends a motion and returns false, leaving a later poll to confirm it, so a window that moves
  // meanwhile is followed.
  auto over = [&] {
    int x = 0, y = 0;
    target(x, y);
    Window root, child;
    int rx = 0, ry = 0, cx = 0, cy = 0;
    unsigned mask = 0;
    XQueryPointer(dpy, DefaultRootWindow(dpy), &root, &child, &rx, &ry, &cx, &cy, &mask);
    // GDK reports the window mapped on its MapNotify; a window manager may show the frame
    // around it only later, and until then the click would land on what lies below.
    XWindowAttributes attrs;
    if (rx == x && ry == y)
      return XGetWindowAttributes(dpy, GDK_WINDOW_XID(gtk_widget_get_window(top)), &attrs) &&
             attrs.map_state == IsViewable;
    XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime);
    XFlush(dpy);
    return false;
  };
  if (!WaitUntil(over)) return false;
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  // Only sends the requests; the widget sees the click when the caller next runs the loop.
  XFlush(dpy);
  return true;
}

// If no delete-event handler stops it, GTK destroys the window during this call, so the pointer
// may be invalid afterwards.
void CloseBox(GtkWidget* window) {
  GdkEvent* ev = gdk_event_new(GDK_DELETE);
  ev->any.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(window)));
  ev->any.send_event = TRUE;
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

GtkWidget* FindDialog(const std::string& title) {
  GtkWidget* found = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    auto* w = GTK_WIDGET(l->data);
    // The search does not stop at a match: with several dialogs of the same title, the last one in
    // GTK's list is returned.
    if (GTK_IS_DIALOG(w) && gtk_widget_get_visible(w) && Title(w) == title) found = w;
  }
  g_list_free(all);
  return found;
}

namespace {
// Does not look inside a button. The forall variant also visits internal children, which a
// container leaves out of its ordinary child list.
void CollectButtons(GtkWidget* widget, gpointer data) {
  auto* out = static_cast<std::vector<GtkWidget*>*>(data);
  if (GTK_IS_BUTTON(widget)) {
    out->push_back(widget);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), CollectButtons, data);
  }
}
}  // namespace

std::string ButtonLabels(GtkWidget* dialog) {
  std::vector<GtkWidget*> buttons;
  gtk_container_forall(GTK_CONTAINER(dialog), CollectButtons, &buttons);
  auto left = [dialog](GtkWidget* b) {
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(b, dialog, 0, 0, &x, &y);
    return x;
  };
  // Sorted by position because the order of the children need not be the order on screen; buttons
  // at the same x keep the order they were found in. The result looks like "OK|Cancel".
  std::stable_sort(buttons.begin(), buttons.end(),
                   [&](GtkWidget* a, GtkWidget* b) { return left(a) < left(b); });
  std::string out;
  for (GtkWidget* b : buttons) {
    if (!out.empty()) out += "|";
    out += gtk_button_get_label(GTK_BUTTON(b));
  }
  return out;
}

GtkWidget* DialogButton(GtkWidget* dialog, int response) {
  return gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
}

GtkRequisition Natural(GtkWidget* widget) {
  return ui::gtk::RequestedSize(widget);
}

int NaturalHeightForWidth(GtkWidget* widget, int width) {
#if GTK_CHECK_VERSION(3, 0, 0)
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_height_for_width(widget, width, &minimum, &natural);
  return natural;
#else
  // GTK 2 asks a wrapped label for its height at the width it is asked to have.
  int oldWidth = -1, oldHeight = -1;
  // The old size request is put back afterwards, so measuring does not change the layout under
  // test.
  gtk_widget_get_size_request(widget, &oldWidth, &oldHeight);
  gtk_widget_set_size_request(widget, width, -1);
  GtkRequisition size;
  gtk_widget_size_request(widget, &size);
  gtk_widget_set_size_request(widget, oldWidth, oldHeight);
  return size.height;
#endif
}

float LabelXAlign(GtkWidget* label) {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_label_get_xalign(GTK_LABEL(label));
#else
  float x = 0, y = 0;
  gtk_misc_get_alignment(GTK_MISC(label), &x, &y);
  return x;
#endif
}

Box Allocated(GtkWidget* widget) {
  GtkAllocation a;
  gtk_widget_get_allocation(widget, &a);
  return {0, 0, a.width, a.height};
}

double FontPixels(GtkWidget* widget) {
  // The font as GTK has it in the widget's style now.
  PangoFontDescription* font = ui::gtk::FontOf(widget, 0);
  double size = double(pango_font_description_get_size(font)) / PANGO_SCALE;
  // An absolute size is in pixels already; otherwise it is in points, 72 to the inch. 10 points at
  // 96 dpi give 10 * 96 / 72 = 13.33 pixels. A screen without a set resolution reports a negative
  // value, and 96 is used.
  if (!pango_font_description_get_size_is_absolute(font)) {
    double dpi = gdk_screen_get_resolution(gtk_widget_get_screen(widget));
    size = size * (dpi > 0 ? dpi : 96.0) / 72.0;
  }
  pango_font_description_free(font);
  return size;
}

Box RootSize() {
  int x = 0, y = 0, w = 0, h = 0;
#if GTK_CHECK_VERSION(3, 0, 0)
  gdk_window_get_geometry(gdk_get_default_root_window(), &x, &y, &w, &h);
#else
  int depth = 0;
  gdk_window_get_geometry(gdk_get_default_root_window(), &x, &y, &w, &h, &depth);
#endif
  return {0, 0, w, h};
}

bool ScrollBarShown(GtkWidget* bar) {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_widget_get_child_visible(bar);
#else
  return gtk_widget_get_visible(bar);
#endif
}

GtkWidget* SelectedItem(GtkWidget* shell) {
#if GTK_CHECK_VERSION(3, 0, 0)
  return gtk_menu_shell_get_selected_item(GTK_MENU_SHELL(shell));
#else
  return GTK_MENU_SHELL(shell)->active_menu_item;
#endif
}

std::string Title(GtkWidget* window) {
  const char* t = gtk_window_get_title(GTK_WINDOW(window));
  // A window may have no title; null would not convert to a std::string.
  return t ? t : "";
}

std::string LabelText(GtkWidget* label) {
  return gtk_label_get_text(GTK_LABEL(label));
}

std::string MemoText(GtkWidget* scrolled) {
  GtkTextBuffer* buffer =
      gtk_text_view_get_buffer(GTK_TEXT_VIEW(gtk_bin_get_child(GTK_BIN(scrolled))));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  // FALSE leaves out text hidden by tags. The returned copy belongs to the caller, hence the
  // g_free.
  gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
  std::string result = text;
  g_free(text);
  return result;
}

// Searches depth first and stops at the first non-empty text, so a matching label without text
// does not end the search.
std::string DialogText(GtkWidget* widget) {
  if (g_strcmp0(gtk_widget_get_name(widget), "pernoval-dialog-text") == 0)
    return gtk_label_get_text(GTK_LABEL(widget));
  std::string found;
  if (GTK_IS_CONTAINER(widget)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* l = children; l && found.empty(); l = l->next)
      found = DialogText(GTK_WIDGET(l->data));
    g_list_free(children);
  }
  return found;
}

void Screenshot(const std::string& name) {
  const char* dir = std::getenv("PERNOVAL_SHOT_DIR");
  if (!dir) return;
  // The loop does not run while the command below blocks, so all drawing has to be finished first.
  Settle();  // drawn
  std::string cmd = "import -window root '" + std::string(dir) + "/" + name + ".png'";
  EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

}  // namespace gtktest
