#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/AnalyticsTracker.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// The analytics client as the trace sees it. Screen views carry the number
// of the screen that has just appeared.
class TracingAnalytics final : public AnalyticsTracker {
 public:
  // Non-owning; inner may be nullptr (no analytics service in this build).
  TracingAnalytics(TraceSink& trace, AnalyticsTracker* inner) : trace_(trace), inner_(inner) {}

  void setTrackUncaughtExceptions(bool track) override;
  void setDispatchInterval(double seconds) override;
  Tracker& trackerWithTrackingId(std::string_view trackingId) override;
  Tracker* defaultTracker() override { return default_; }

 private:
  class TracingTracker;

  TraceSink& trace_;
  AnalyticsTracker* inner_;
  std::map<std::string, std::unique_ptr<Tracker>, std::less<>> trackers_;
  Tracker* default_ = nullptr;
};

}  // namespace platform::gtk
