// Moxilend, the quote viewer for Windows: the program start. The model's module
// initialisations run first (QuoteDatabase, DataLocator, QuoteServer, each after seeding
// the random generator); then the windows are created, the main window first, and the
// message loop runs until the main window has closed.
#include <windows.h>

#include "platform/system.h"
#include "ui/ui.h"
#include "ui/win32/win32_widgetset.h"
#include "viewer/common/box2.h"
#include "viewer/common/message_helpers.h"
#include "viewer/e481/model_startup.h"
#include "viewer/e481/moxilend_main.h"
#include "viewer/e481/spruch_memo.h"
#include "viewer/e481/zitate_db.h"
#include "viewer/e481/zitate_server.h"

namespace {

// The icon of moxilend.rc, in both sizes, on the main window.
void SetWindowIcon(HWND window) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  const int sizes[][3] = {{ICON_BIG, SM_CXICON, SM_CYICON}, {ICON_SMALL, SM_CXSMICON, SM_CYSMICON}};
  for (const auto& s : sizes) {
    HANDLE icon = LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(s[1]),
                             GetSystemMetrics(s[2]), LR_DEFAULTCOLOR);
    if (icon != nullptr) SendMessageW(window, WM_SETICON, s[0], reinterpret_cast<LPARAM>(icon));
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  static ui::win32::Win32Widgetset widgetset;
  ui::SetWidgetset(&widgetset);
  // The model's notices go to the message box captioned "System-Meldung".
  viewer::SystemMessageHook = viewer::ShowSystemMessage;

  viewer::InitialiseViewerModel();

  ui::Application().Initialize();
  viewer::Form1 = &ui::Application().CreateForm<viewer::TForm1>();
  SetWindowIcon(widgetset.Handle(*viewer::Form1));
  viewer::Form2 = &ui::Application().CreateForm<viewer::TForm2>();
  viewer::Form3 = &ui::Application().CreateForm<viewer::TForm3>();
  viewer::QuoteServer->Chooser = viewer::Form3;
  ui::Application().Run();
  return 0;
}
