// The client area of a form: a GtkFixed that asks for no space of its own and gives each
// child exactly its rectangle. A plain GtkFixed would give the children at least the
// theme's minimum sizes (Adwaita makes buttons and scales taller) and make the window at
// least as large as its children's extent.
#include "ui/gtk/gtk_internal.h"

namespace ui::gtk {

namespace {

struct Rect {
  int left, top, width, height;
};

GQuark RectQuark() {
  static GQuark q = g_quark_from_static_string("pernoval-rect");
  return q;
}

struct PernovalClient {
  GtkFixed parent;
};
struct PernovalClientClass {
  GtkFixedClass parent_class;
};

G_DEFINE_TYPE(PernovalClient, pernoval_client, GTK_TYPE_FIXED)

#if GTK_CHECK_VERSION(3, 0, 0)
void ClientPreferredNone(GtkWidget*, gint* minimum, gint* natural) {
  *minimum = 0;
  *natural = 0;
}
#else
void ClientRequestNone(GtkWidget* widget, GtkRequisition* requisition) {
  // The children are asked too, as GTK 2 wants before it allocates them.
  gtk_container_forall(
      GTK_CONTAINER(widget), [](GtkWidget* child, gpointer) { RequestedSize(child); }, nullptr);
  requisition->width = 0;
  requisition->height = 0;
}
#endif

void AllocateChild(GtkWidget* child, gpointer data) {
  const auto* area = static_cast<const GtkAllocation*>(data);
  if (!gtk_widget_get_visible(child)) return;
  const auto* r = static_cast<const Rect*>(g_object_get_qdata(G_OBJECT(child), RectQuark()));
  GtkAllocation a{area->x, area->y, 0, 0};
  if (r) {
    a.x += r->left;
    a.y += r->top;
    a.width = r->width;
    a.height = r->height;
  }
  // GTK wants the size asked before it is given.
  RequestedSize(child);
  gtk_widget_size_allocate(child, &a);
}

void ClientSizeAllocate(GtkWidget* widget, GtkAllocation* allocation) {
  gtk_widget_set_allocation(widget, allocation);
  if (gtk_widget_get_has_window(widget) && gtk_widget_get_realized(widget)) {
    gdk_window_move_resize(gtk_widget_get_window(widget), allocation->x, allocation->y,
                           allocation->width, allocation->height);
  }
  GtkAllocation area = *allocation;
  if (gtk_widget_get_has_window(widget)) area.x = area.y = 0;
  gtk_container_forall(GTK_CONTAINER(widget), AllocateChild, &area);
}

void pernoval_client_class_init(PernovalClientClass* cls) {
  GtkWidgetClass* w = GTK_WIDGET_CLASS(cls);
#if GTK_CHECK_VERSION(3, 0, 0)
  w->get_preferred_width = ClientPreferredNone;
  w->get_preferred_height = ClientPreferredNone;
#else
  w->size_request = ClientRequestNone;
#endif
  w->size_allocate = ClientSizeAllocate;
}

void pernoval_client_init(PernovalClient*) {}

}  // namespace

GtkWidget* ClientNew() {
  return GTK_WIDGET(g_object_new(pernoval_client_get_type(), nullptr));
}

void ClientPlace(GtkWidget* client, GtkWidget* child, int left, int top, int width, int height) {
  auto* r = static_cast<Rect*>(g_object_get_qdata(G_OBJECT(child), RectQuark()));
  if (!r) {
    r = g_new0(Rect, 1);
    g_object_set_qdata_full(G_OBJECT(child), RectQuark(), r, g_free);
  }
  *r = {left, top, width < 0 ? 0 : width, height < 0 ? 0 : height};
  if (gtk_widget_get_parent(child) != client) {
    gtk_fixed_put(GTK_FIXED(client), child, left, top);
  } else {
    gtk_fixed_move(GTK_FIXED(client), child, left, top);
  }
  gtk_widget_queue_resize(child);
}

void ClientToEnd(GtkWidget* client, GtkWidget* child) {
  const auto* r = static_cast<const Rect*>(g_object_get_qdata(G_OBJECT(child), RectQuark()));
  g_object_ref(child);
  gtk_container_remove(GTK_CONTAINER(client), child);
  gtk_fixed_put(GTK_FIXED(client), child, r ? r->left : 0, r ? r->top : 0);
  g_object_unref(child);
}

}  // namespace ui::gtk
