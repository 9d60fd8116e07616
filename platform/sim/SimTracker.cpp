#include "platform/sim/SimTracker.h"

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ServiceLines.h"

namespace platform::sim {

void SimTracker::sendScreenView(std::string_view screenName) {
  std::optional<int> screen = world_.appearingScreen;
  if (!screen) {
    screen = world_.topScreen();
  }
  world_.write(trace::screenview(screen.value_or(0), screenName));
}

}  // namespace platform::sim
