// Moxilend 4.72, the quote viewer for Linux: the program start. The quote store's module
// initialisation runs first (it seeds the random generator and creates QuoteServer);
// then the windows are created, the main window first, and the message loop runs until
// the main window has closed.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/system.h"
#include "ui/gtk/gtk_widgetset.h"
#include "ui/ui.h"
#include "viewer/common/box2.h"
#include "viewer/linux/e472/moxilend_main.h"
#include "viewer/linux/e472/spruch_anz_label.h"
#include "viewer/linux/e472/spruch_anz_memo.h"
#include "viewer/linux/e472/window_icon.h"
#include "viewer/linux/e472/zitate_server.h"

// The bytes of viewer/e481/moxilend.ico, compiled in by the build.
extern const unsigned char kMoxilendIcon[];
extern const std::size_t kMoxilendIconSize;

namespace {

// The 32 × 32 image of edition 4.81's icon on the main window; without it the window has
// GTK's default.
void SetWindowIcon(GtkWidget* window) {
  const std::string icon_file = viewer::e472::IconFileOfSize(
      std::string_view(reinterpret_cast<const char*>(kMoxilendIcon), kMoxilendIconSize),
      viewer::e472::kWindowIconSize);
  if (icon_file.empty()) return;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("ico", nullptr);
  if (loader == nullptr) return;
  if (gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(icon_file.data()),
                              icon_file.size(), nullptr) &&
      gdk_pixbuf_loader_close(loader, nullptr)) {
    GdkPixbuf* icon = gdk_pixbuf_loader_get_pixbuf(loader);
    if (icon != nullptr && window != nullptr) gtk_window_set_icon(GTK_WINDOW(window), icon);
  } else {
    gdk_pixbuf_loader_close(loader, nullptr);
  }
  g_object_unref(loader);
}

// The number chooser's design position in the Linux editions.
constexpr int kChooserLeft = 510;
constexpr int kChooserTop = 299;
}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  if (!ui::gtk::GtkWidgetset::Open()) {
    std::fprintf(stderr, "moxilend: cannot open the display\n");
    return 1;
  }
  static ui::gtk::GtkWidgetset widgetset;
  ui::SetWidgetset(&widgetset);

  using namespace viewer::e472;
  ZitateServerInit();

  ui::Application().Initialize();
  Form1 = &ui::Application().CreateForm<TForm1>(*QuoteServer);
  SetWindowIcon(widgetset.Handle(Form1));
  Form2M = &ui::Application().CreateForm<TForm2M>(*QuoteServer);
  Form2L = &ui::Application().CreateForm<TForm2L>(*QuoteServer);
  viewer::Form3 = &ui::Application().CreateForm<viewer::TForm3>(kChooserLeft, kChooserTop);
  QuoteServer->Chooser = viewer::Form3;
  ui::Application().Run();
  return 0;
}
