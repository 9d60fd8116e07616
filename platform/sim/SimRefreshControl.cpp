#include "platform/sim/SimRefreshControl.h"

#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

SimRefreshControl::SimRefreshControl(SimWorld& world, std::optional<int> screen)
    : world_(world), screen_(screen) {
  if (screen_) {
    world_.parts(*screen_).refreshControls.push_back(this);
  }
}

SimRefreshControl::~SimRefreshControl() {
  if (screen_) {
    world_.forgetPart(*screen_, this);
  }
}

void SimRefreshControl::endRefreshing() {
  refreshing_ = false;
  if (screen_) {
    world_.write(trace::refreshEnded(*screen_));
  }
}

bool SimRefreshControl::pull() {
  if (!inScrollView_ || !enabled_) {
    return false;
  }
  refreshing_ = true;
  targets_.send(ControlEvent::ValueChanged, *this);
  return true;
}

}  // namespace platform::sim
