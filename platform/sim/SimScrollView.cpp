#include "platform/sim/SimScrollView.h"

#include <string>

#include "platform/sim/SimRefreshControl.h"
#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"

namespace platform::sim {

void SimScrollView::setContentOffset(Point offset, bool /*animated*/) {
  offset_ = offset;
  if (!screen_) {
    return;
  }
  if (offset == Point{0, 0}) {
    world_.write("scroll " + std::to_string(*screen_) + " top");
  } else {
    world_.write("scroll " + std::to_string(*screen_) + " " + number(offset.x) + " " +
                 number(offset.y));
  }
}

void SimScrollView::addRefreshControl(RefreshControl& control) {
  refreshControl_ = &control;
  if (auto* sim = dynamic_cast<SimRefreshControl*>(&control)) {
    sim->setInScrollView(true);
  }
}

}  // namespace platform::sim
