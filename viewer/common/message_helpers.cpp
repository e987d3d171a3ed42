#include "viewer/common/message_helpers.h"

#include <memory>

namespace viewer {

namespace {

// OK and Cancel are the answers a dialog with the single button OK can give (Cancel when
// it was closed without the button).
void CheckOkResult(ui::ModalResult result) {
  if (result < ui::mrOk || result > ui::mrCancel) ShowUnexpectedResult();
}

}  // namespace

ui::ModalResult CaptionedMessageDialog(const std::string& caption, const std::string& text,
                                       ui::MsgDlgButtons buttons, std::int32_t helpContext) {
  const std::unique_ptr<ui::MessageDialog> dialog =
      ui::CreateMessageDialog(text, ui::MsgDlgType::Custom, buttons);
  dialog->SetCaption(caption);
  dialog->SetHelpContext(helpContext);
  dialog->SetHelpFile("");
  dialog->SetPosition(ui::FormPosition::ScreenCenter);
  return dialog->ShowModal();
}

void ShowInfo(const std::string& text) {
  CheckOkResult(ui::MessageDlg(text, ui::MsgDlgType::Information, {ui::MsgDlgBtn::OK}, 0));
}

void ShowCaptionedMessage(const std::string& caption, const std::string& text) {
  CheckOkResult(CaptionedMessageDialog(caption, text, {ui::MsgDlgBtn::OK}, 0));
}

void ShowSystemMessage(const std::string& text) {
  ShowCaptionedMessage("System-Meldung", text);
}

void ShowUnexpectedResult() {
  ui::MessageDlg("Fehler?", ui::MsgDlgType::Error, {}, 0);
}

}  // namespace viewer
