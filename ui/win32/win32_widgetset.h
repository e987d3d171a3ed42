// The Win32 widgetset: native windows and controls (user32, gdi32, comctl32) behind the
// peer interface of ui/widgetset.h. Texts cross the API boundary as UTF-16 (the W
// functions); lines are handed to the controls with CR LF.
#pragma once

#include <windows.h>

#include <map>

#include "ui/widgetset.h"

namespace ui::win32 {

class NativeControl;

class Win32Widgetset final : public Widgetset {
 public:
  Win32Widgetset();
  ~Win32Widgetset() override;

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

  // The native window of a form or a control made by this widgetset (nullptr when it
  // has none): for tests and for code that must talk to the window itself.
  HWND Handle(const Form& form) const;
  HWND Handle(const Control& control) const;

  // Key preview and focus keys for one message taken from the queue; true when the
  // message was consumed. Every message loop that serves these windows calls it before
  // TranslateMessage/DispatchMessage (RunMessageLoop and the modal loops do).
  bool PreTranslate(MSG& msg);
  // One message as the loops handle it.
  void Process(MSG& msg);

  // Registry of native handles, kept by the peers.
  void Register(const void* component, HWND hwnd);
  void Unregister(const void* component);
  // Control peers whose native window is still to come; Handle makes it.
  void RegisterPending(const void* component, NativeControl* peer);
  void UnregisterPending(const void* component);
  HWND MessageWindow() const { return messageWindow_; }

 private:
  std::map<const void*, HWND> handles_;
  std::map<const void*, NativeControl*> pending_;
  HWND messageWindow_ = nullptr;
};

}  // namespace ui::win32
