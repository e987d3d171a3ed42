// Moxilend, the quote viewer for Windows: the program start. The model's module
// initialisations run first (QuoteDatabase, DataLocator, QuoteServer, each after seeding
// the random generator); then the windows are created, the main window first, and the
// message loop runs until the main window has closed.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/system.h"
#include "ui/native_widgetset.h"
#include "ui/ui.h"
#include "viewer/common/box2.h"
#include "viewer/common/message_helpers.h"
#include "viewer/e481/model_startup.h"
#include "viewer/e481/moxilend_main.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"

// The bytes of moxilend.ico (the icon of moxilend.rc), compiled in by the build.
extern const unsigned char kMoxilendIcon[];
extern const std::size_t kMoxilendIconSize;

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  static const std::unique_ptr<ui::Widgetset> widgetset = ui::CreateNativeWidgetset();
  if (widgetset == nullptr) return 1;
  ui::SetWidgetset(widgetset.get());
  // The model's notices go to the message box captioned "System-Meldung".
  viewer::SystemMessageHook = viewer::ShowSystemMessage;

  viewer::InitialiseViewerModel();

  ui::Application().Initialize();
  viewer::Form1 = &ui::Application().CreateForm<viewer::TForm1>();
  // The program's icon on the main window, in both of its sizes.
  viewer::Form1->SetIcon(
      std::string(reinterpret_cast<const char*>(kMoxilendIcon), kMoxilendIconSize));
  viewer::Form2 = &ui::Application().CreateForm<viewer::TForm2>();
  viewer::Form3 = &ui::Application().CreateForm<viewer::TForm3>();
  viewer::QuoteServer->Chooser = viewer::Form3;
  ui::Application().Run();
  return 0;
}
