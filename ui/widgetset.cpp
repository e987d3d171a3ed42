/*
 * Holds the current widgetset as a plain pointer it does not own, and supplies the button rules
 * and captions that native message dialogs share.
 */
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
  // The list has at least one button by now, so front() is valid. Yes and No with a default of OK
  // gets Yes as its default.
  if (std::find(fixed.buttons.begin(), fixed.buttons.end(), fixed.defaultButton) ==
      fixed.buttons.end())
    fixed.defaultButton = fixed.buttons.front();
  return fixed;
}

const char* DialogButtonCaption(MsgDlgBtn button) {
  switch (button) {
    case MsgDlgBtn::Yes:
      return "&Ja";
    case MsgDlgBtn::No:
      return "&Nein";
    case MsgDlgBtn::OK:
      return "OK";
    case MsgDlgBtn::Cancel:
      return "Abbrechen";
    case MsgDlgBtn::Abort:
      return "&Abbrechen";
    case MsgDlgBtn::Retry:
      return "&Wiederholen";
    case MsgDlgBtn::Ignore:
      return "&Ignorieren";
  }
  // Reached only with a value outside the enumeration.
  return "OK";
}

}  // namespace ui
