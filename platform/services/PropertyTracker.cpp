#include "platform/services/PropertyTracker.h"

#include "platform/services/AnalyticsClient.h"

namespace platform::services {

void PropertyTracker::sendScreenView(std::string_view screenName) {
  client_.queueScreenView(trackingId_, screenName);
}

}  // namespace platform::services
