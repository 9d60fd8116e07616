#include "platform/services/MeasurementBatchEncoder.h"

#include <algorithm>
#include <cmath>

namespace platform::services {

std::string MeasurementBatchEncoder::encode(std::span<const QueuedItem> items, double now) const {
  std::string body;
  for (const QueuedItem& item : items) {
    const auto queueTime =
        static_cast<long long>(std::llround(std::max(0.0, now - item.queuedAt) * 1000.0));
    if (!body.empty()) {
      body += '\n';
    }
    body += item.text + "&qt=" + std::to_string(queueTime);
  }
  return body;
}

}  // namespace platform::services
