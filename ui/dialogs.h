// Modal message dialogs.
#pragma once

#include <memory>
#include <string>

#include "ui/widgetset.h"

namespace ui {

// The caption a dialog of a kind has when the caller sets none: "Warnung", "Fehler",
// "Information", "Bestätigung"; Custom: the application's title.
std::string DialogCaption(MsgDlgType kind);

// A message dialog built but not yet shown.
class MessageDialog {
 public:
  // An empty button set gives the single button OK; the default button is the first
  // button shown unless one is named.
  MessageDialog(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons);
  MessageDialog(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                MsgDlgBtn defaultButton);

  const std::string& Caption() const { return spec_.caption; }
  void SetCaption(const std::string& caption) { spec_.caption = caption; }
  int HelpContext() const { return spec_.helpContext; }
  void SetHelpContext(int context) { spec_.helpContext = context; }
  const std::string& HelpFile() const { return spec_.helpFile; }
  void SetHelpFile(const std::string& file) { spec_.helpFile = file; }
  // Default: where the widgetset puts its dialogs.
  FormPosition Position() const { return spec_.position; }
  void SetPosition(FormPosition position) { spec_.position = position; }

  const MessageDialogSpec& Spec() const { return spec_; }

  // Shows the dialog modally and returns its modal result (mrCancel when closed by Esc
  // or the close box).
  ModalResult ShowModal();

 private:
  MessageDialogSpec spec_;
};

// Builds a dialog without showing it.
std::unique_ptr<MessageDialog> CreateMessageDialog(const std::string& text, MsgDlgType kind,
                                                   MsgDlgButtons buttons);

// Shows a dialog with the kind's caption and returns its modal result.
ModalResult MessageDlg(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                       int helpContext);
ModalResult MessageDlg(const std::string& text, MsgDlgType kind, MsgDlgButtons buttons,
                       int helpContext, MsgDlgBtn defaultButton);
// The same with a caption of the caller's.
ModalResult MessageDlg(const std::string& caption, const std::string& text, MsgDlgType kind,
                       MsgDlgButtons buttons, int helpContext);

}  // namespace ui
