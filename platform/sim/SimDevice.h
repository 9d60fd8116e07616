#pragma once

#include "platform/Device.h"
#include "platform/sim/SimWorld.h"

namespace platform::sim {

// The device's idiom and system version, read afresh from the world.
class SimDevice : public Device {
 public:
  explicit SimDevice(const SimWorld& world) : world_(world) {}
  UserInterfaceIdiom userInterfaceIdiom() const override { return world_.idiom; }
  std::string systemVersion() const override { return world_.systemVersion; }

 private:
  const SimWorld& world_;
};

}  // namespace platform::sim
