#include "platform/sim/SimActivityIndicator.h"

#include <string>

#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

void SimActivityIndicator::setAnimating(bool animating) {
  if (animating == animating_) {
    return;
  }
  animating_ = animating;
  if (screen_) {
    world_.write(trace::spinner(*screen_, animating));
  }
}

}  // namespace platform::sim
