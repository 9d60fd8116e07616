#include "platform/sim/SimAnalytics.h"

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ServiceLines.h"

namespace platform::sim {

void SimAnalytics::setTrackUncaughtExceptions(bool track) {
  world_.write(trace::analyticsExceptions(track));
}

void SimAnalytics::setDispatchInterval(double seconds) {
  world_.write(trace::analyticsInterval(seconds));
}

Tracker& SimAnalytics::trackerWithTrackingId(std::string_view trackingId) {
  world_.write(trace::analyticsTracker(trackingId));
  // One tracker per property, as the client keeps them.
  for (const auto& tracker : trackers_) {
    if (tracker->trackingId() == trackingId) {
      return *tracker;
    }
  }
  trackers_.push_back(std::make_unique<SimTracker>(world_, std::string(trackingId)));
  return *trackers_.back();
}

}  // namespace platform::sim
