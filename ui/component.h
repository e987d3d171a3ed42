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

}  // namespace ui
