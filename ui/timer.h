// A timer that raises OnTimer every Interval milliseconds while it is enabled. Its ticks
// arrive through the message loop (also through the nested loops of modal windows).
#pragma once

#include <cstdint>
#include <memory>

#include "ui/component.h"
#include "ui/widgetset.h"

namespace ui {

class Timer : public Component {
 public:
  Timer();
  ~Timer() override;

  // Default 1000.
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t ms);
  // Default true. Enabling (again) starts a full interval.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  NotifyEvent OnTimer;

  // Called by the widgetset at every tick.
  void DispatchTimer();

 private:
  std::unique_ptr<TimerPeer> peer_;
  std::uint32_t interval_ = 1000;
  bool enabled_ = true;
};

}  // namespace ui
