#pragma once

#include <string>

#include "platform/AnalyticsTracker.h"

namespace platform::sim {

class SimWorld;

// Writes `screenview N "NAME"` for the screen whose appearance is under way
// (else the screen at the top of the stack).
class SimTracker : public Tracker {
 public:
  SimTracker(SimWorld& world, std::string trackingId)
      : world_(world), trackingId_(std::move(trackingId)) {}
  void sendScreenView(std::string_view screenName) override;
  const std::string& trackingId() const { return trackingId_; }

 private:
  SimWorld& world_;
  std::string trackingId_;
};

}  // namespace platform::sim
