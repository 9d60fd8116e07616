#include "platform/gtk/engine/PullToRefresh.h"

#include "platform/trace/ScreenLines.h"

namespace platform::gtk {

PullToRefresh::PullToRefresh(TraceSink& trace, int screen) : trace_(trace), screen_(screen) {}

void PullToRefresh::addTarget(ActionTarget& target, Action action, ControlEvent event) {
  // A pull is a change of value; the control sends nothing else.
  if (event == ControlEvent::ValueChanged) {
    targets_.emplace_back(&target, action);
  }
}

void PullToRefresh::endRefreshing() {
  refreshing_ = false;
  trace_.line(trace::refreshEnded(screen_));
}

void PullToRefresh::pull() {
  if (!enabled_ || refreshing_) {
    return;
  }
  refreshing_ = true;
  // The targets are the screen that owns this control; copying keeps the
  // loop sound if an action adds a target.
  auto targets = targets_;
  for (auto [target, action] : targets) {
    target->performAction(action, *this);
  }
}

}  // namespace platform::gtk
