#pragma once

#include "platform/AdvertisingIdentifierManager.h"
#include "platform/sim/SimWorld.h"

namespace platform::sim {

// The reader's advertising settings, read afresh from the world.
class SimAdvertising : public AdvertisingIdentifierManager {
 public:
  explicit SimAdvertising(const SimWorld& world) : world_(world) {}
  bool isAdvertisingTrackingEnabled() const override { return world_.trackingEnabled; }
  std::string advertisingIdentifier() const override { return world_.advertisingIdentifier; }

 private:
  const SimWorld& world_;
};

}  // namespace platform::sim
