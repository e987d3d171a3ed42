// The application object, the clipboard and the screen.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/forms.h"

namespace ui {

class ApplicationObj {
 public:
  ApplicationObj() = default;
  ApplicationObj(const ApplicationObj&) = delete;
  ApplicationObj& operator=(const ApplicationObj&) = delete;
  ~ApplicationObj();

  // Prepares a new run: not terminated, no main form.
  void Initialize();

  // Creates a form (hidden) that lives until DestroyForms; the first one created becomes
  // the main form.
  template <class T, class... Args>
  T& CreateForm(Args&&... args) {
    auto form = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *form;
    Adopt(std::move(form));
    return ref;
  }
  Form* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until it has closed or Terminate.
  void Run();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }

  // The caption of dialogs of the kind Custom when the caller sets none.
  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // The default error report: shows the text in a modal error dialog with OK. While one
  // report is open, a further one is not shown: a timer whose every tick fails would
  // otherwise pile up a dialog per tick.
  void ShowException(const std::string& text);

  // Destroys the forms made by CreateForm, the last created first.
  void DestroyForms();

 private:
  void Adopt(std::unique_ptr<Form> form);

  std::vector<std::unique_ptr<Form>> forms_;
  Form* mainForm_ = nullptr;
  bool terminated_ = false;
  bool reporting_ = false;
  std::string title_;
};

ApplicationObj& Application();

// The text the default error report shows for an exception: for an input/output error of
// the run-time library its report line and the file, else the exception's own message.
std::string ExceptionText(const std::exception_ptr& error);

class ClipboardObj {
 public:
  std::string AsText();
  void SetAsText(const std::string& text);
};

ClipboardObj& Clipboard();

// The size of the screen in pixels.
Size ScreenSize();

}  // namespace ui
