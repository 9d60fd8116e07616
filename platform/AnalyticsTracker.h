#pragma once

#include <string_view>

namespace platform {

// One analytics property's tracker.
class Tracker {
 public:
  virtual ~Tracker() = default;
  // Takes the name as the current screen and sends one screen view.
  virtual void sendScreenView(std::string_view screenName) = 0;
};

// The analytics client's shared instance. The first tracker made becomes the
// default tracker; the client owns its trackers.
class AnalyticsTracker {
 public:
  virtual ~AnalyticsTracker() = default;
  virtual void setTrackUncaughtExceptions(bool track) = 0;
  virtual void setDispatchInterval(double seconds) = 0;
  virtual Tracker& trackerWithTrackingId(std::string_view trackingId) = 0;
  // nullptr before the first tracker is made.
  virtual Tracker* defaultTracker() = 0;
};

}  // namespace platform
