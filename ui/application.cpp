#include "ui/application.h"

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
  forms_.push_back(std::move(form));
}

void ApplicationObj::Run() {
  if (mainForm_ == nullptr || terminated_) return;
  mainForm_->Show();
  CurrentWidgetset().RunMessageLoop([this] { return terminated_ || !mainForm_->Visible(); });
}

void ApplicationObj::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
  mainForm_ = nullptr;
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
