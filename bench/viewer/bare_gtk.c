/* A bare GTK program for the viewer benchmark: gtk_init, one top-level window with a
 * title, shown, and the main loop. With the argument "text" the window holds one label,
 * so that the fonts are set up as in any window with text. */
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Bare");
  gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
  if (argc > 1 && g_strcmp0(argv[1], "text") == 0)
    gtk_container_add(GTK_CONTAINER(window), gtk_label_new("Pernoval"));
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
