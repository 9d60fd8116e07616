#include "platform/sim/SimWindow.h"

#include "platform/sim/SimWorld.h"

namespace platform::sim {

SimWindow::SimWindow(SimWorld& world) : stack_(world) {
  // The window made last is the one the driver works on.
  world.stack = &stack_;
}

}  // namespace platform::sim
