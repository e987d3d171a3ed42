// Message dialogs: a GtkDialog with the kind's icon (none for Custom), the caller's text,
// buttons with German captions in the caller's order, the default button focused, and the
// caption. The response ids are the modal results (OK 1, Cancel 2, Abort 3, Retry 4,
// Ignore 5, Yes 6, No 7); Esc and the close box give Cancel.
#include <algorithm>

#include "ui/gtk/gtk_internal.h"

namespace ui::gtk {

namespace {

std::string ButtonCaption(MsgDlgBtn b) {
  return Mnemonic(DialogButtonCaption(b));
}

#if GTK_CHECK_VERSION(3, 0, 0)
// The icon theme here has the symbolic icons only.
const char* KindIcon(MsgDlgType kind) {
  switch (kind) {
    case MsgDlgType::Warning:
      return "dialog-warning-symbolic";
    case MsgDlgType::Error:
      return "dialog-error-symbolic";
    case MsgDlgType::Information:
      return "dialog-information-symbolic";
    case MsgDlgType::Confirmation:
      return "dialog-question-symbolic";
    case MsgDlgType::Custom:
      return nullptr;
  }
  return nullptr;
}

GtkWidget* KindImage(MsgDlgType kind) {
  const char* icon = KindIcon(kind);
  return icon ? gtk_image_new_from_icon_name(icon, GTK_ICON_SIZE_DIALOG) : nullptr;
}
#else
// GTK 2 draws its stock dialog icons itself, without an icon theme.
GtkWidget* KindImage(MsgDlgType kind) {
  const char* stock = nullptr;
  switch (kind) {
    case MsgDlgType::Warning:
      stock = GTK_STOCK_DIALOG_WARNING;
      break;
    case MsgDlgType::Error:
      stock = GTK_STOCK_DIALOG_ERROR;
      break;
    case MsgDlgType::Information:
      stock = GTK_STOCK_DIALOG_INFO;
      break;
    case MsgDlgType::Confirmation:
      stock = GTK_STOCK_DIALOG_QUESTION;
      break;
    case MsgDlgType::Custom:
      break;
  }
  return stock ? gtk_image_new_from_stock(stock, GTK_ICON_SIZE_DIALOG) : nullptr;
}
#endif

// Vertical placement of a widget in the dialog's row: at the top or centred.
void AlignInRow(GtkWidget* widget, bool top, float x) {
#if GTK_CHECK_VERSION(3, 0, 0)
  (void)x;
  gtk_widget_set_valign(widget, top ? GTK_ALIGN_START : GTK_ALIGN_CENTER);
#else
  gtk_misc_set_alignment(GTK_MISC(widget), x, top ? 0.0f : 0.5f);
#endif
}

// The program's window the dialog belongs to: the active one, else the last visible one.
GtkWindow* OwnerWindow() {
  GtkWindow* owner = nullptr;
  GList* all = gtk_window_list_toplevels();
  for (GList* l = all; l; l = l->next) {
    GtkWindow* w = GTK_WINDOW(l->data);
    if (!gtk_widget_get_visible(GTK_WIDGET(w)) ||
        gtk_window_get_window_type(w) != GTK_WINDOW_TOPLEVEL)
      continue;
    if (gtk_window_is_active(w)) {
      owner = w;
      break;
    }
    if (!owner) owner = w;
  }
  g_list_free(all);
  return owner;
}

}  // namespace

ModalResult RunMessageDialog(const MessageDialogSpec& spec) {
  const MessageDialogSpec fixed = WithValidButtons(spec);

  GtkWindow* owner = OwnerWindow();
  GtkWindow* active = ActiveWindow();
  if (active) g_object_ref(active);
  GtkWidget* dialog = gtk_dialog_new();
  g_object_ref_sink(dialog);
  GtkWindow* win = GTK_WINDOW(dialog);
  gtk_window_set_title(win, NativeText(fixed.caption).c_str());
  gtk_window_set_resizable(win, FALSE);
  gtk_window_set_modal(win, TRUE);
  if (owner && fixed.position != FormPosition::ScreenCenter) {
    gtk_window_set_transient_for(win, owner);
    gtk_window_set_position(win, GTK_WIN_POS_CENTER_ON_PARENT);
  } else {
    gtk_window_set_position(win, GTK_WIN_POS_CENTER);
  }

  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  GtkWidget* row = BoxNew(false, 12);
  gtk_container_set_border_width(GTK_CONTAINER(row), 12);
  if (GtkWidget* image = KindImage(fixed.kind)) {
    AlignInRow(image, true, 0.5f);
    gtk_widget_set_name(image, "pernoval-dialog-icon");
    gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
  }
  GtkWidget* label = gtk_label_new(NativeLines(fixed.text).c_str());
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(label), 60);
#if GTK_CHECK_VERSION(3, 0, 0)
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
#endif
  AlignInRow(label, false, 0.0f);
  gtk_widget_set_name(label, "pernoval-dialog-text");
  gtk_box_pack_start(GTK_BOX(row), label, TRUE, TRUE, 0);
  gtk_box_pack_start(GTK_BOX(content), row, TRUE, TRUE, 0);
  gtk_widget_show_all(row);

  GtkWidget* defaultButton = nullptr;
  for (MsgDlgBtn b : fixed.buttons) {
    GtkWidget* button =
        gtk_dialog_add_button(GTK_DIALOG(dialog), ButtonCaption(b).c_str(), ButtonResult(b));
    if (b == fixed.defaultButton) defaultButton = button;
  }
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), ButtonResult(fixed.defaultButton));
  if (defaultButton) gtk_widget_grab_focus(defaultButton);

  gint response;
  {
    OtherWindowsInsensitive others(dialog);
    gtk_widget_show(dialog);
    if (GdkWindow* w = gtk_widget_get_window(dialog)) gdk_window_focus(w, GDK_CURRENT_TIME);
    response = gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_hide(dialog);
  }
  if (active) {
    Reactivate(active);
    g_object_unref(active);
  }
  gtk_widget_destroy(dialog);
  g_object_unref(dialog);
  // Esc and the close box give GTK_RESPONSE_DELETE_EVENT, closing otherwise none.
  if (response >= mrOk && response <= mrNo) return response;
  return mrCancel;
}

}  // namespace ui::gtk
