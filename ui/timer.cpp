/*
 * Mirrors the interval and enabled state into a timer peer and turns its ticks into OnTimer.
 */
#include "ui/timer.h"

namespace ui {

Timer::Timer() : peer_(CurrentWidgetset().CreateTimerPeer(*this)) {
  peer_->Update(enabled_, interval_);
}

Timer::~Timer() = default;

void Timer::SetInterval(std::uint32_t ms) {
  // Every Update restarts the interval, so repeating the same value must not reach the peer.
  if (ms == interval_) return;
  interval_ = ms;
  peer_->Update(enabled_, interval_);
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  peer_->Update(enabled_, interval_);
}

void Timer::DispatchTimer() {
  if (enabled_ && OnTimer) RunHandler([this] { OnTimer(*this); });
}

}  // namespace ui
