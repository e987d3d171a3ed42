// The GTK widgetset (GTK 3, or GTK 2 from the same source): native windows and controls behind the
// peer interface of ui/widgetset.h. Each form is a GtkWindow holding an optional GtkMenuBar above
// its client area, a container that gives every control exactly the rectangle the component set.
// Texts are UTF-8 as GTK takes them; lines are handed to GTK with LF.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <map>
#include <string>

#include "ui/widgetset.h"

namespace ui::gtk {

class GtkWidgetset final : public Widgetset {
 public:
  // Initializes GTK on the display in DISPLAY (once per process); false when no display
  // can be opened. The constructor throws std::runtime_error then.
  static bool Open();

  GtkWidgetset();
  ~GtkWidgetset() override;

  std::unique_ptr<FormPeer> CreateFormPeer(Form& form) override;
  std::unique_ptr<ButtonPeer> CreateButtonPeer(Button& button, FormPeer& parent) override;
  std::unique_ptr<LabelPeer> CreateLabelPeer(Label& label, FormPeer& parent) override;
  std::unique_ptr<MemoPeer> CreateMemoPeer(Memo& memo, FormPeer& parent) override;
  std::unique_ptr<TrackBarPeer> CreateTrackBarPeer(TrackBar& trackBar, FormPeer& parent) override;
  std::unique_ptr<TimerPeer> CreateTimerPeer(Timer& timer) override;

  ModalResult ShowMessageDialog(const MessageDialogSpec& spec) override;

  void SetClipboardText(const std::string& text) override;
  std::string ClipboardText() override;

  Size ScreenSize() override;

  void RunMessageLoop(const std::function<bool()>& done) override;

  // The native widgets of the components made by this widgetset (nullptr when there is
  // none): a form's GtkWindow and its client area, a control's outer widget (for a memo
  // the GtkScrolledWindow around its GtkTextView), a menu item's GtkMenuItem. For tests
  // and for code that must talk to the widget itself. A form makes the widgets of its
  // buttons, memos and track bars when it first shows; asking for the handle of the form
  // or of one of its controls makes them at once.
  GtkWidget* Handle(const void* component) const;
  GtkWidget* ClientArea(const Form& form) const;

  // Registry of native widgets, kept by the peers.
  void Register(const void* component, GtkWidget* widget);
  void Unregister(const void* component);
  // A component whose native widgets are made only when needed: make makes them, also
  // when Handle is asked for the component. An empty make takes the component off.
  void SetMaker(const void* component, std::function<void()> make);

 private:
  std::map<const void*, GtkWidget*> handles_;
  std::map<const void*, std::function<void()>> makers_;
};

}  // namespace ui::gtk
