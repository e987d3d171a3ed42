/*
 * Keeps the state of forms and their controls and mirrors it to native peers. Setters store a
 * value and push it to the peer; native events come back through the Dispatch methods, which
 * update the fields and run the handlers. Showing, closing and focus all hinge on showing_,
 * modal_, modalResult_ and focused_: a modal form is closed by setting a result that ends its
 * loop, a modeless one is hidden directly.
 */
#include "ui/forms.h"

#include <algorithm>
#include <stdexcept>

#include "ui/application.h"
#include "ui/menus.h"

namespace ui {

// ---- Control ----

Control::Control(Form& parent) : parent_(parent) {
  // The first control gets 0, the next 1; the counter never goes back, so a destroyed control's
  // number is not given out again.
  tabOrder_ = parent.nextTabOrder_++;
  parent.AddControl(this);
}

Control::~Control() {
  parent_.RemoveControl(this);
}

void Control::InitPeer() {
  ControlPeer& peer = Peer();
  peer.SetBounds(left_, top_, width_, height_);
  peer.SetFontHeight(fontHeight_);
  peer.SetEnabled(enabled_);
  peer.SetVisible(visible_);
}

void Control::SetBounds(int left, int top, int width, int height) {
  // Compared before the fields are overwritten. BoundsSet runs even for unchanged bounds, so a
  // kind learns that the caller set them.
  const bool same = left == left_ && top == top_ && width == width_ && height == height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (!same) Peer().SetBounds(left_, top_, width_, height_);
  BoundsSet();
  if (!same) LayoutChanged();
}

// Calls neither BoundsSet nor LayoutChanged, so a LayoutChanged override can store a measured size
// without starting itself again.
void Control::StoreSize(int width, int height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  Peer().SetBounds(left_, top_, width_, height_);
}

void Control::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Peer().SetVisible(visible);
  // Focus is dropped without OnExit and no other control is chosen. Testing after the peer call
  // keeps a focus that has meanwhile moved elsewhere.
  if (!visible && Focused()) parent_.focused_ = nullptr;
}

void Control::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Peer().SetEnabled(enabled);
  if (!enabled && Focused()) parent_.focused_ = nullptr;
}

void Control::SetFontHeight(int height) {
  if (height == fontHeight_) return;
  fontHeight_ = height;
  Peer().SetFontHeight(height);
  LayoutChanged();
}

bool Control::CanFocus() const {
  return TakesFocus() && visible_ && enabled_ && parent_.Visible();
}

bool Control::Focused() const {
  return parent_.focused_ == this;
}

void Control::SetFocus() {
  // focused_ is not set here; it changes when the peer reports the move through
  // DispatchFocusChanged.
  if (CanFocus()) Peer().SetFocus();
}

// ---- Form ----

Form::Form() : peer_(CurrentWidgetset().CreateFormPeer(*this)) {
  peer_->SetCaption(caption_);
  peer_->SetIcon(icon_);
  peer_->SetBounds(left_, top_, width_, height_);
  peer_->SetVisible(false);
  peer_->SetMenu(nullptr);
}

Form::~Form() {
  // A menu still set is alive: a menu's destruction takes itself off its form.
  if (menu_ != nullptr) menu_->owner_ = nullptr;
}

void Form::AddControl(Control* control) {
  controls_.push_back(control);
}

void Form::RemoveControl(Control* control) {
  if (focused_ == control) focused_ = nullptr;
  std::erase(controls_, control);
}

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  peer_->SetCaption(caption_);
}

void Form::SetIcon(const std::string& icon) {
  icon_ = icon;
  peer_->SetIcon(icon_);
}

void Form::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  peer_->SetBounds(left_, top_, width_, height_);
  // A size set while hidden is reported by ShowWindow at the next showing.
  if (showing_) ResizeIfNew();
}

void Form::ResizeIfNew() {
  // The recorded size starts at -1 x -1, so a first showing at 0 x 0 still counts as new. It is
  // updated before the handler runs, so a handler setting the same size again causes no second
  // OnResize.
  if (width_ == resizedWidth_ && height_ == resizedHeight_) return;
  resizedWidth_ = width_;
  resizedHeight_ = height_;
  if (OnResize) OnResize(*this);
}

void Form::SetMenu(MainMenu* menu) {
  // Clearing the old owner first lets the same menu be set again: its owner_ goes to null, then
  // back to this form.
  if (menu_ != nullptr) menu_->owner_ = nullptr;
  menu_ = menu;
  if (menu_ != nullptr) menu_->owner_ = this;
  peer_->SetMenu(menu_);
}

std::vector<Control*> Form::TabOrderList() const {
  std::vector<Control*> list;
  for (Control* c : controls_) {
    if (c->CanFocus()) list.push_back(c);
  }
  // Stable, so equal orders keep creation order: controls with orders 2, 0, 2 come out as second,
  // first, third.
  std::stable_sort(list.begin(), list.end(), [](const Control* a, const Control* b) {
    return a->TabOrder() < b->TabOrder();
  });
  return list;
}

void Form::ShowWindow() {
  if (position_ == FormPosition::ScreenCenter) {
    const Size screen = ScreenSize();
    // A form 800 wide on a screen 1920 wide opens at (1920 - 800) / 2 = 560; one wider than the
    // screen gets a negative left.
    left_ = (screen.width - width_) / 2;
    top_ = (screen.height - height_) / 2;
    peer_->SetBounds(left_, top_, width_, height_);
  }
  // Set before OnShow because CanFocus requires a showing form; this lets the handler call
  // SetFocus.
  showing_ = true;
  focused_ = nullptr;
  ResizeIfNew();
  if (OnShow) OnShow(*this);
  // OnShow may have closed or hidden a modeless form; its window must then not appear.
  if (!showing_) return;
  peer_->SetVisible(true);
  const std::vector<Control*> order = TabOrderList();
  // A control that OnShow already focused keeps the focus.
  if (!order.empty() && focused_ == nullptr) order.front()->SetFocus();
}

void Form::HideWindow() {
  showing_ = false;
  focused_ = nullptr;
  active_ = false;
  peer_->SetVisible(false);
}

void Form::Show() {
  if (showing_) {
    peer_->SetVisible(true);
    return;
  }
  ShowWindow();
}

ModalResult Form::ShowModal() {
  if (showing_) throw std::logic_error("a visible form cannot be shown modally");
  modalResult_ = mrNone;
  modal_ = true;
  // Hides the form when the modal loop ends, also when it ends by an exception.
  struct EndModal {
    Form& form;
    ~EndModal() {
      form.modal_ = false;
      if (form.showing_) form.HideWindow();
    }
  } endModal{*this};
  ShowWindow();
  // A modal form closed in OnShow still has showing_ set, but its result already meets the end
  // condition.
  if (showing_) peer_->RunModal([this] { return modalResult_ != mrNone || !showing_; });
  if (modalResult_ == mrNone) modalResult_ = mrCancel;
  return modalResult_;
}

bool Form::RunCloseHandler() {
  CloseAction action = CloseAction::Hide;
  if (OnClose) OnClose(*this, action);
  // Only None keeps the form open; without a handler the action stays Hide.
  return action != CloseAction::None;
}

void Form::Close() {
  if (!showing_) return;
  if (!RunCloseHandler()) return;
  if (modal_) {
    // The modal loop ends and ShowModal hides the form.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  HideWindow();
  if (Application().MainForm() == this) Application().Terminate();
}

void Form::Hide() {
  if (!showing_) return;
  if (modal_) {
    // Ends the modal loop without OnClose; a result already set is kept.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return;
  }
  HideWindow();
}

void Form::SetModalResult(ModalResult result) {
  modalResult_ = result;
  // The result is stored first, so OnClose can read it. On a form that is not modal it is merely
  // stored.
  if (modal_ && showing_ && result != mrNone && !RunCloseHandler()) modalResult_ = mrNone;
}

bool Form::DispatchKeyDown(std::uint16_t& key, ShiftState shift) {
  // A key whose handler ended by an error goes no further.
  if ((keyPreview_ || focused_ == nullptr) && OnKeyDown &&
      !RunHandler([&] { OnKeyDown(*this, key, shift); }))
    return false;
  return key != 0;
}

bool Form::DispatchKeyUp(std::uint16_t& key, ShiftState shift) {
  // A key whose handler ended by an error goes no further.
  if ((keyPreview_ || focused_ == nullptr) && OnKeyUp &&
      !RunHandler([&] { OnKeyUp(*this, key, shift); }))
    return false;
  return key != 0;
}

bool Form::DispatchKeyPress(char32_t& key) {
  // A key whose handler ended by an error goes no further.
  if ((keyPreview_ || focused_ == nullptr) && OnKeyPress &&
      !RunHandler([&] { OnKeyPress(*this, key); }))
    return false;
  return key != 0;
}

void Form::DispatchFocusChanged(Control* control) {
  // A hidden form forgets its focus; focus going to another window changes nothing here.
  if (!showing_ || control == nullptr || control == focused_) return;
  if (&control->Parent() != this) return;
  Control* previous = focused_;
  // Updated before OnExit, so the handler of the control being left already sees the new one as
  // ActiveControl.
  focused_ = control;
  if (previous != nullptr && previous->OnExit)
    RunHandler([previous] { previous->OnExit(*previous); });
}

void Form::DispatchResized(int width, int height) {
  width_ = width;
  height_ = height;
  if (showing_) RunHandler([this] { ResizeIfNew(); });
}

void Form::DispatchMoved(int left, int top) {
  left_ = left;
  top_ = top;
}

void Form::DispatchCloseRequest() {
  RunHandler([this] { Close(); });
}

void Form::DispatchActivate() {
  if (!showing_ || active_) return;
  // Set before the handler, so further activations are ignored until the form is deactivated or
  // hidden.
  active_ = true;
  if (activateReported_) {
    activateReported_ = false;
    return;
  }
  if (!OnActivate) return;
  try {
    OnActivate(*this);
  } catch (...) {
    // Set before HandleException, since the activation to be skipped can arrive while the error is
    // being reported.
    activateReported_ = true;
    HandleException();
  }
}

void Form::DispatchDeactivate() {
  active_ = false;
}

}  // namespace ui
