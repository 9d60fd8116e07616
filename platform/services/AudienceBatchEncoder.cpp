#include "platform/services/AudienceBatchEncoder.h"

#include <nlohmann/json.hpp>

namespace platform::services {

std::string AudienceBatchEncoder::encode(std::span<const QueuedItem> items, double now) const {
  nlohmann::json events = nlohmann::json::array();
  for (const QueuedItem& item : items) {
    // Items are made by AudienceClient from valid JSON only.
    events.push_back(nlohmann::json::parse(item.text));
  }
  return nlohmann::json{{"sentAt", now}, {"events", std::move(events)}}.dump();
}

}  // namespace platform::services
