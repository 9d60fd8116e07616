#pragma once

#include <string>

#include "platform/AnalyticsTracker.h"

namespace platform::services {

class AnalyticsClient;

// The tracker of one analytics property; made and owned by AnalyticsClient.
class PropertyTracker : public Tracker {
 public:
  PropertyTracker(AnalyticsClient& client, std::string trackingId)
      : client_(client), trackingId_(std::move(trackingId)) {}

  void sendScreenView(std::string_view screenName) override;
  const std::string& trackingId() const { return trackingId_; }

 private:
  AnalyticsClient& client_;
  std::string trackingId_;
};

}  // namespace platform::services
