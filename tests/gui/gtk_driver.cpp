#include "tests/gui/gtk_driver.h"

#include <memory>

namespace gtktest {

namespace {

gboolean RunLater(gpointer data) {
  auto* fn = static_cast<std::function<void()>*>(data);
  (*fn)();
  return G_SOURCE_REMOVE;
}

void DeleteLater(gpointer data) {
  delete static_cast<std::function<void()>*>(data);
}

void SendKey(GtkWidget* widget, GdkEventType type, guint keyval, guint state) {
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  GdkDisplay* display = gtk_widget_get_display(top);
  GdkEvent* ev = gdk_event_new(type);
  ev->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(top)));
  ev->key.send_event = TRUE;
  ev->key.time = GDK_CURRENT_TIME;
  ev->key.state = state;
  ev->key.keyval = keyval;
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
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
  gdk_event_set_device(ev, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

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
  ev->button.x = (own ? 0 : a.x) + a.width / 2.0;
  ev->button.y = (own ? 0 : a.y) + a.height / 2.0;
  if (type == GDK_BUTTON_RELEASE) ev->button.state = GDK_BUTTON1_MASK;
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  gdk_event_set_device(ev, pointer);
  gdk_event_set_source_device(ev, pointer);
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

}  // namespace

void Later(int ms, std::function<void()> fn) {
  g_timeout_add_full(G_PRIORITY_DEFAULT, guint(ms), RunLater,
                     new std::function<void()>(std::move(fn)), DeleteLater);
}

void Pump(int ms) {
  bool done = false;
  Later(ms, [&done] { done = true; });
  while (!done) gtk_main_iteration_do(TRUE);
}

Box WindowBox(GtkWidget* window, GtkWidget* client) {
  Box b;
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

void Click(GtkWidget* widget) {
  SendButton(widget, GDK_BUTTON_PRESS);
  SendButton(widget, GDK_BUTTON_RELEASE);
}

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
    if (GTK_IS_DIALOG(w) && gtk_widget_get_visible(w) && Title(w) == title) found = w;
  }
  g_list_free(all);
  return found;
}

namespace {
void CollectButtons(GtkWidget* widget, gpointer data) {
  auto* out = static_cast<std::string*>(data);
  if (GTK_IS_BUTTON(widget)) {
    if (!out->empty()) *out += "|";
    *out += gtk_button_get_label(GTK_BUTTON(widget));
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), CollectButtons, data);
  }
}
}  // namespace

std::string ButtonLabels(GtkWidget* dialog) {
  std::string out;
  gtk_container_forall(GTK_CONTAINER(dialog), CollectButtons, &out);
  return out;
}

GtkWidget* DialogButton(GtkWidget* dialog, int response) {
  return gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), response);
}

std::string Title(GtkWidget* window) {
  const char* t = gtk_window_get_title(GTK_WINDOW(window));
  return t ? t : "";
}

std::string LabelText(GtkWidget* label) {
  return gtk_label_get_text(GTK_LABEL(label));
}

}  // namespace gtktest
