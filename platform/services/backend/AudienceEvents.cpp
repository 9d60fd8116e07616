#include "platform/services/backend/AudienceEvents.h"

namespace platform::services {

void AudienceEvents::keep(const nlohmann::json& batch) {
  // The backend's own record; a test run stays far below this.
  constexpr std::size_t kKeptEvents = 100'000;
  if (!batch.is_object() || !batch.contains("events") || !batch["events"].is_array()) {
    return;
  }
  for (const nlohmann::json& event : batch["events"]) {
    if (events_.size() >= kKeptEvents) {
      return;
    }
    if (event.is_object() && event.contains("id") && event["id"].is_string()) {
      if (!ids_.insert(event["id"].get<std::string>()).second) {
        ++repeated_;
        continue;
      }
    }
    events_.push_back(event);
  }
}

}  // namespace platform::services
