#include "platform/sim/SimActivityIndicator.h"

#include <string>

#include "platform/sim/SimWorld.h"

namespace platform::sim {

void SimActivityIndicator::setAnimating(bool animating) {
  if (animating == animating_) {
    return;
  }
  animating_ = animating;
  if (screen_) {
    world_.write("spinner " + std::to_string(*screen_) + (animating ? " on" : " off"));
  }
}

}  // namespace platform::sim
