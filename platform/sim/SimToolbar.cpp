#include "platform/sim/SimToolbar.h"

#include <string>

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"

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
    world_.write("frame " + std::to_string(*screen_) + " " + number(frame.x) + " " +
                 number(frame.y) + " " + number(frame.width) + " " + number(frame.height) + " " +
                 number(duration));
  }
}

}  // namespace platform::sim
