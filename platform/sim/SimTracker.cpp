#include "platform/sim/SimTracker.h"

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"

namespace platform::sim {

void SimTracker::sendScreenView(std::string_view screenName) {
  std::optional<int> screen = world_.appearingScreen;
  if (!screen) {
    screen = world_.topScreen();
  }
  world_.write("screenview " + std::to_string(screen.value_or(0)) + " " + quote(screenName));
}

}  // namespace platform::sim
