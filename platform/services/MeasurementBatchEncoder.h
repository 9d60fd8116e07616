#pragma once

#include "platform/services/BatchEncoder.h"

namespace platform::services {

// A measurement-protocol batch: one hit payload per line, each with its
// queue time (qt, milliseconds between queueing and sending).
class MeasurementBatchEncoder : public BatchEncoder {
 public:
  std::string contentType() const override { return "text/plain; charset=utf-8"; }
  std::string encode(std::span<const QueuedItem> items, double now) const override;
};

}  // namespace platform::services
