#include "platform/gtk/tracing/TracingAnalytics.h"

#include "platform/trace/ServiceLines.h"

namespace platform::gtk {

class TracingAnalytics::TracingTracker final : public Tracker {
 public:
  TracingTracker(TraceSink& trace, Tracker* inner) : trace_(trace), inner_(inner) {}

  void sendScreenView(std::string_view screenName) override {
    trace_.line(trace::screenview(trace_.currentScreen(), screenName));
    if (inner_) {
      inner_->sendScreenView(screenName);
    }
  }

 private:
  TraceSink& trace_;
  Tracker* inner_;
};

void TracingAnalytics::setTrackUncaughtExceptions(bool track) {
  trace_.line(trace::analyticsExceptions(track));
  if (inner_) {
    inner_->setTrackUncaughtExceptions(track);
  }
}

void TracingAnalytics::setDispatchInterval(double seconds) {
  trace_.line(trace::analyticsInterval(seconds));
  if (inner_) {
    inner_->setDispatchInterval(seconds);
  }
}

Tracker& TracingAnalytics::trackerWithTrackingId(std::string_view trackingId) {
  trace_.line(trace::analyticsTracker(trackingId));
  auto found = trackers_.find(trackingId);
  if (found == trackers_.end()) {
    Tracker* inner = inner_ ? &inner_->trackerWithTrackingId(trackingId) : nullptr;
    found =
        trackers_.emplace(std::string(trackingId), std::make_unique<TracingTracker>(trace_, inner))
            .first;
  }
  if (!default_) {
    default_ = found->second.get();
  }
  return *found->second;
}

}  // namespace platform::gtk
