/*
 * Fills a MessageDialogSpec from text, kind and buttons and hands it to the current widgetset,
 * which does the showing. The constructors settle caption, buttons and default button; the setters
 * can still change the spec until ShowModal passes it on. The MessageDlg functions run that whole
 * path on a local dialog, while CreateMessageDialog stops before showing.
 */
#include "ui/dialogs.h"

#include "ui/application.h"

namespace ui {

std::string DialogCaption(MsgDlgType kind) {
  switch (kind) {
    case MsgDlgType::Warning:
      return "Warnung";
    case MsgDlgType::Error:
      return "Fehler";
    case MsgDlgType::Information:
      return "Information";
    case MsgDlgType::Confirmation:
      return "Bestätigung";
    case MsgDlgType::Custom:
      break;
  }
  // Reached for Custom, whose case breaks out of the switch instead of returning.
  return Application().Title();
}

MessageDialog::MessageDialog(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons) {
  spec_.kind = kind;
  spec_.caption = DialogCaption(kind);
  spec_.text = text;
  spec_.buttons = buttons.Empty() ? std::vector<MsgDlgBtn>{MsgDlgBtn::OK} : buttons.Ordered();
  // front() needs at least one button; the fallback to OK above provides it for an empty set.
  spec_.defaultButton = spec_.buttons.front();
}

MessageDialog::MessageDialog(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                             MsgDlgBtn defaultButton)
    : MessageDialog(text, kind, buttons) {
  // A defaultButton that is not among the shown buttons matches nothing, so the first button stays
  // the default.
  for (MsgDlgBtn b : spec_.buttons) {
    if (b == defaultButton) spec_.defaultButton = defaultButton;
  }
}

ModalResult MessageDialog::ShowModal() {
  return CurrentWidgetset().ShowMessageDialog(spec_);
}

std::unique_ptr<MessageDialog> CreateMessageDialog(const std::string& text, MsgDlgType kind,
                                                   MsgDlgButtons buttons) {
  return std::make_unique<MessageDialog>(text, kind, buttons);
}

ModalResult MessageDlg(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                       int helpContext) {
  MessageDialog dialog(text, kind, buttons);
  dialog.SetHelpContext(helpContext);
  return dialog.ShowModal();
}

ModalResult MessageDlg(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                       int helpContext, MsgDlgBtn defaultButton) {
  MessageDialog dialog(text, kind, buttons, defaultButton);
  dialog.SetHelpContext(helpContext);
  return dialog.ShowModal();
}

ModalResult MessageDlg(const std::string& caption, const std::string& text, MsgDlgType kind,
                       MsgDlgButtons buttons, int helpContext) {
  MessageDialog dialog(text, kind, buttons);
  // Replaces the caption the constructor derived from the kind, even when the given one is empty.
  dialog.SetCaption(caption);
  dialog.SetHelpContext(helpContext);
  return dialog.ShowModal();
}

}  // namespace ui
