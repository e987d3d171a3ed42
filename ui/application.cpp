#include "ui/application.h"

#include <stdexcept>

#include "platform/ioerror.h"
#include "ui/dialogs.h"

namespace ui {

ApplicationObj::~ApplicationObj() {
  // Forms still alive at the end of the program live on until the process ends: their
  // peers may belong to a widgetset that is already gone.
  for (auto& form : forms_) (void)form.release();
}

void ApplicationObj::Initialize() {
  terminated_ = false;
  mainForm_ = nullptr;
}

void ApplicationObj::Adopt(std::unique_ptr<Form> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  form->Peer().Constructed();
  forms_.push_back(std::move(form));
}

void ApplicationObj::Run() {
  if (mainForm_ == nullptr || terminated_) return;
  // When the show handler ends by an error, the report has run in place of the rest of
  // the showing: showing once more makes the window visible, so that closing it ends the
  // loop.
  if (!RunHandler([this] { mainForm_->Show(); })) RunHandler([this] { mainForm_->Show(); });
  CurrentWidgetset().RunMessageLoop([this] { return terminated_ || !mainForm_->Visible(); });
}

void ApplicationObj::ShowException(const std::string& text) {
  if (reporting_) return;
  struct Reporting {
    bool& flag;
    explicit Reporting(bool& f) : flag(f) { flag = true; }
    ~Reporting() { flag = false; }
  } reporting{reporting_};
  MessageDlg(text, MsgDlgType::Error, {MsgDlgBtn::OK}, 0);
}

void ApplicationObj::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
}

std::string ExceptionText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const platform::IoError& e) {
    std::string text = platform::RunTimeErrorText(e.number);
    if (!e.file.empty()) text += "\n" + e.file;
    return text;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

void HandleException() {
  std::exception_ptr error = std::current_exception();
  if (error == nullptr) return;
  if (CurrentWidgetset().PassesException(error)) std::rethrow_exception(error);
  Application().ShowException(ExceptionText(error));
}

ApplicationObj& Application() {
  static ApplicationObj application;
  return application;
}

std::string ClipboardObj::AsText() {
  return CurrentWidgetset().ClipboardText();
}

void ClipboardObj::SetAsText(const std::string& text) {
  CurrentWidgetset().SetClipboardText(text);
}

ClipboardObj& Clipboard() {
  static ClipboardObj clipboard;
  return clipboard;
}

Size ScreenSize() {
  return CurrentWidgetset().ScreenSize();
}

}  // namespace ui
