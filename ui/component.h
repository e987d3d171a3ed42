// The base of every component and the event types.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/types.h"

namespace ui {

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;
};

// Events are set by the owning form, usually in its constructor. The sender is the
// component that raises the event.
using NotifyEvent = std::function<void(Component& sender)>;
// key: a Windows virtual-key code; a handler that sets it to 0 keeps it from the control.
using KeyEvent = std::function<void(Component& sender, std::uint16_t& key, ShiftState shift)>;
// key: the character typed (27 for Esc); a handler that sets it to 0 keeps it from the
// control.
using KeyPressEvent = std::function<void(Component& sender, char32_t& key)>;
// action starts as CloseAction::Hide; CloseAction::None keeps the form open.
using CloseEvent = std::function<void(Component& sender, CloseAction& action)>;

// The application's default error report for the exception being handled (call it only
// inside a catch block): a modal error dialog that names the error, with OK. An exception
// that the widgetset lets pass (Widgetset::PassesException) is thrown on instead.
void HandleException();

// Runs an event handler the way every event of a component runs: an exception that leaves
// the handler ends it there and the default error report shows it, so the message loop
// goes on. Returns false when the handler ended by an exception.
template <class Handler>
bool RunHandler(Handler&& handler) {
  try {
    handler();
    return true;
  } catch (...) {
    HandleException();
    return false;
  }
}

}  // namespace ui
