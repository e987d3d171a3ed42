// The native widgetset of the port a program is built for. Each native widgetset library
// (ui/win32, ui/gtk) defines CreateNativeWidgetset once; a program links its port's library
// and never names the widgetset's own types.
#pragma once

#include <memory>

#include "ui/widgetset.h"

namespace ui {

// A new native widgetset; nullptr when it cannot run here (GTK: no display can be opened).
std::unique_ptr<Widgetset> CreateNativeWidgetset();

}  // namespace ui
