// Moxilend 4.67, the quote viewer for Linux: the program start. No module prepares
// quote state (the main window's creation does); the windows are created in the order
// Form1, Form2M, Form2L, Form3, and the message loop runs until the program ends.
#include <cstdio>
#include <memory>

#include "platform/system.h"
#include "ui/native_widgetset.h"
#include "ui/ui.h"
#include "viewer/common/box2.h"
#include "viewer/linux/e467/moxilend_main.h"

int main(int argc, char** argv) {
  platform::SetCommandLine(argc, argv);
  static const std::unique_ptr<ui::Widgetset> widgetset = ui::CreateNativeWidgetset();
  if (widgetset == nullptr) {
    std::fprintf(stderr, "moxilend467: cannot open the display\n");
    return 1;
  }
  ui::SetWidgetset(widgetset.get());

  using namespace viewer::e467;
  ui::Application().Initialize();
  Form1 = &ui::Application().CreateForm<TForm1>();
  Form2M = &ui::Application().CreateForm<TForm2M>();
  Form2L = &ui::Application().CreateForm<TForm2L>();
  Form3 = &ui::Application().CreateForm<viewer::TForm3>(510, 299);
  Quotes.Chooser = Form3;
  ui::Application().Run();
  return 0;
}
