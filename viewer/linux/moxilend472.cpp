// Moxilend 4.72, the quote viewer for Linux: the program start. The quote store's module
// initialisation runs first (it seeds the random generator and creates QuoteServer);
// then the windows are created, the main window first, and the message loop runs until
// the main window has closed.
#include <cstdio>
#include <exception>

#include "platform/system.h"
#include "ui/gtk/gtk_widgetset.h"
#include "ui/ui.h"
#include "viewer/box2.h"
#include "viewer/linux/moxilend_main.h"
#include "viewer/linux/spruch_anz_label.h"
#include "viewer/linux/spruch_anz_memo.h"
#include "viewer/linux/zitate_server.h"

namespace {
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
  InitialiseQuoteServer();

  ui::Application().Initialize();
  Form1 = &ui::Application().CreateForm<TForm1>(*QuoteServer);
  Form2M = &ui::Application().CreateForm<TForm2M>(*QuoteServer);
  Form2L = &ui::Application().CreateForm<TForm2L>(*QuoteServer);
  viewer::Form3 = &ui::Application().CreateForm<viewer::TForm3>(kChooserLeft, kChooserTop);
  QuoteServer->Chooser = viewer::Form3;
  ui::Application().Run();
  return 0;
}
