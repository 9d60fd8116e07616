#pragma once

#include <memory>
#include <vector>

#include "platform/AnalyticsTracker.h"
#include "platform/sim/SimTracker.h"

namespace platform::sim {

class SimWorld;

// The analytics client's shared instance: `analytics exceptions on|off`,
// `analytics interval N`, `analytics tracker "ID"`. The first tracker made
// is the default one.
class SimAnalytics : public AnalyticsTracker {
 public:
  explicit SimAnalytics(SimWorld& world) : world_(world) {}
  void setTrackUncaughtExceptions(bool track) override;
  void setDispatchInterval(double seconds) override;
  Tracker& trackerWithTrackingId(std::string_view trackingId) override;
  Tracker* defaultTracker() override {
    return trackers_.empty() ? nullptr : trackers_.front().get();
  }

 private:
  SimWorld& world_;
  std::vector<std::unique_ptr<SimTracker>> trackers_;
};

}  // namespace platform::sim
