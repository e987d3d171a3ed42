#include "ui/widgetset.h"
#include <algorithm>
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

MessageDialogSpec WithValidButtons(const MessageDialogSpec& spec) {
  MessageDialogSpec fixed = spec;
  if (fixed.buttons.empty()) fixed.buttons = {MsgDlgBtn::OK};
  if (std::find(fixed.buttons.begin(), fixed.buttons.end(), fixed.defaultButton) ==
      fixed.buttons.end())
    fixed.defaultButton = fixed.buttons.front();
  return fixed;
}

}  // namespace ui
