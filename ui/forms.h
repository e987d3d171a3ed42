// Forms and the base of their controls.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/component.h"
#include "ui/widgetset.h"

namespace ui {

class Form;
class MainMenu;

// A control placed on a form. The form does not own it: controls are members of the
// form class and are destroyed with it.
class Control : public Component {
 public:
  explicit Control(Form& parent);
  ~Control() override;

  Form& Parent() const { return parent_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // 0: the widgetset's default font.
  int FontHeight() const { return fontHeight_; }
  void SetFontHeight(int height);

  // Focus order within the form; by default the order of creation.
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int order) { tabOrder_ = order; }

  // Whether the control can take the input focus now: a kind that takes focus, visible,
  // enabled, on a form that is showing.
  bool CanFocus() const;
  bool Focused() const;
  // Moves the input focus here (when CanFocus).
  void SetFocus();

  // The input focus left this control for another control of the same form.
  NotifyEvent OnExit;

 protected:
  virtual ControlPeer& Peer() = 0;
  // Whether controls of this kind take the input focus (buttons, memos, track bars).
  virtual bool TakesFocus() const { return false; }
  // Pushes the base properties into a newly made peer; each kind calls it from its
  // constructor after creating its peer.
  void InitPeer();
  // After a change of the bounds or the font (labels measure themselves again).
  virtual void LayoutChanged() {}
  // The caller set the bounds (SetBounds and the single setters), before LayoutChanged.
  virtual void BoundsSet() {}
  void StoreSize(int width, int height);

 private:
  Form& parent_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  int fontHeight_ = 0;
  int tabOrder_ = 0;
};

// A top-level window. Width and Height are the size of the client area.
class Form : public Component {
 public:
  Form();
  ~Form() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // The window's icon: the bytes of an icon file (.ico); empty (the default) leaves the
  // widgetset's own icon.
  const std::string& Icon() const { return icon_; }
  void SetIcon(const std::string& icon);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
  void SetTop(int top) { SetBounds(left_, top, width_, height_); }
  void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
  void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
  // Raises OnResize when the client size changes while the form is showing.
  void SetBounds(int left, int top, int width, int height);

  // Designed (the default): opens at Left/Top. ScreenCenter: centred at every showing.
  FormPosition Position() const { return position_; }
  void SetPosition(FormPosition position) { position_ = position; }

  // With key preview the form's key events run before the focused control gets the key;
  // without it they run only while no control has the focus.
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool preview) { keyPreview_ = preview; }

  MainMenu* Menu() const { return menu_; }
  void SetMenu(MainMenu* menu);

  bool Visible() const { return showing_; }
  bool Modal() const { return modal_; }
  bool Active() const { return active_; }

  // Shows the form: OnResize when its size is new to it, OnShow, the window appears and
  // becomes active, the control first in tab order gets the focus.
  void Show();
  // Shows the form modally and returns its modal result when it has closed: the result
  // set through SetModalResult, or mrCancel after Close.
  ModalResult ShowModal();
  // OnClose decides (CloseAction::Hide by default); then the form is hidden. A modal
  // form ends its modal loop; the main form ends the application.
  void Close();
  // Hides the form without asking OnClose.
  void Hide();

  ModalResult GetModalResult() const { return modalResult_; }
  // A non-zero result on a modal form closes it (OnClose may keep it open, which resets
  // the result to mrNone).
  void SetModalResult(ModalResult result);

  // The control that has the input focus; nullptr when none has it.
  Control* ActiveControl() const { return focused_; }
  const std::vector<Control*>& Controls() const { return controls_; }
  // Focusable controls in tab order.
  std::vector<Control*> TabOrderList() const;

  NotifyEvent OnShow;
  CloseEvent OnClose;
  NotifyEvent OnActivate;
  NotifyEvent OnResize;
  KeyEvent OnKeyDown;
  KeyEvent OnKeyUp;
  KeyPressEvent OnKeyPress;

  FormPeer& Peer() { return *peer_; }

  // Called by the widgetset.
  // A key went down (up, was typed) in the form or one of its controls. The form's
  // handler runs first with key preview, or when no control has the focus. Returns false
  // when a handler cleared the key: the native control must not get it then.
  bool DispatchKeyDown(std::uint16_t& key, ShiftState shift);
  bool DispatchKeyUp(std::uint16_t& key, ShiftState shift);
  bool DispatchKeyPress(char32_t& key);
  // The input focus moved to control (nullptr: to no control of this form).
  void DispatchFocusChanged(Control* control);
  void DispatchResized(int width, int height);
  void DispatchMoved(int left, int top);
  // The close box was pressed.
  void DispatchCloseRequest();
  void DispatchActivate();
  void DispatchDeactivate();

 private:
  friend class Control;
  friend class MainMenu;
  friend class MenuItem;
  void AddControl(Control* control);
  void RemoveControl(Control* control);
  void ShowWindow();
  void HideWindow();
  void ResizeIfNew();
  bool RunCloseHandler();

  std::unique_ptr<FormPeer> peer_;
  std::string caption_;
  std::string icon_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  int resizedWidth_ = -1, resizedHeight_ = -1;  // size at the last OnResize
  FormPosition position_ = FormPosition::Designed;
  bool keyPreview_ = false;
  MainMenu* menu_ = nullptr;
  bool showing_ = false;
  bool modal_ = false;
  bool active_ = false;
  // The activation handler ended by an error: the activation that the closing of its
  // error report brings does not run it again (else the report would come back at once).
  bool activateReported_ = false;
  ModalResult modalResult_ = mrNone;
  Control* focused_ = nullptr;
  std::vector<Control*> controls_;
  int nextTabOrder_ = 0;
};

}  // namespace ui
