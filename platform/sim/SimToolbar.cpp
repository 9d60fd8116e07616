#include "platform/sim/SimToolbar.h"

#include <string>

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

SimToolbar::SimToolbar(SimWorld& world, std::optional<int> screen, Rect frame)
    : world_(world), screen_(screen), frame_(frame) {
  if (screen_) {
    world_.parts(*screen_).toolbars.push_back(this);
  }
}

SimToolbar::~SimToolbar() {
  if (screen_) {
    world_.forgetPart(*screen_, this);
  }
}

void SimToolbar::animateFrame(Rect frame, double duration) {
  frame_ = frame;
  if (screen_) {
    world_.write(trace::frame(*screen_, frame, duration));
  }
}

}  // namespace platform::sim
