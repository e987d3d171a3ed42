// Moxilend 4.72, the quote viewer for Linux: the program start. The quote store's module
// initialisation runs first (it seeds the random generator and creates QuoteServer);
// then the windows are created, the main window first, and the message loop runs until
// the main window has closed.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string_view>

#include "platform/system.h"
#include "ui/native_widgetset.h"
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

// The number chooser's design position in the Linux editions.
constexpr int kChooserLeft = 510;
constexpr int kChooserTop = 299;
}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  static const std::unique_ptr<ui::Widgetset> widgetset = ui::CreateNativeWidgetset();
  if (widgetset == nullptr) {
    std::fprintf(stderr, "moxilend: cannot open the display\n");
    return 1;
  }
  ui::SetWidgetset(widgetset.get());

  using namespace viewer::e472;
  ZitateServerInit();

  ui::Application().Initialize();
  Form1 = &ui::Application().CreateForm<TForm1>(*QuoteServer);
  // The 32 × 32 image of edition 4.81's icon on the main window; without it the window
  // has GTK's default.
  Form1->SetIcon(IconFileOfSize(
      std::string_view(reinterpret_cast<const char*>(kMoxilendIcon), kMoxilendIconSize),
      kWindowIconSize));
  Form2M = &ui::Application().CreateForm<TForm2M>(*QuoteServer);
  Form2L = &ui::Application().CreateForm<TForm2L>(*QuoteServer);
  viewer::Form3 = &ui::Application().CreateForm<viewer::TForm3>(kChooserLeft, kChooserTop);
  QuoteServer->Chooser = viewer::Form3;
  ui::Application().Run();
  return 0;
}
