#include "platform/sim/SimScrollView.h"

#include <string>

#include "platform/sim/SimRefreshControl.h"
#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

void SimScrollView::setContentOffset(Point offset, bool /*animated*/) {
  offset_ = offset;
  if (!screen_) {
    return;
  }
  world_.write(trace::scroll(*screen_, offset));
}

void SimScrollView::addRefreshControl(RefreshControl& control) {
  refreshControl_ = &control;
  if (auto* sim = dynamic_cast<SimRefreshControl*>(&control)) {
    sim->setInScrollView(true);
  }
}

}  // namespace platform::sim
