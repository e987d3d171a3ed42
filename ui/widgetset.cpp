#include "ui/widgetset.h"

#include <stdexcept>

namespace ui {

namespace {
Widgetset* current = nullptr;
}

void SetWidgetset(Widgetset* widgetset) {
  current = widgetset;
}

Widgetset& CurrentWidgetset() {
  if (current == nullptr) throw std::logic_error("no widgetset set");
  return *current;
}

}  // namespace ui
