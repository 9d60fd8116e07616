#pragma once

#include "platform/services/BatchEncoder.h"

namespace platform::services {

// An audience batch: {"sentAt": seconds, "events": [event, ...]}, each queued
// item being one event object as JSON text.
class AudienceBatchEncoder : public BatchEncoder {
 public:
  std::string contentType() const override { return "application/json"; }
  std::string encode(std::span<const QueuedItem> items, double now) const override;
};

}  // namespace platform::services
