#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::services {

// One item waiting to be sent, when it was queued (seconds since 1970) and
// its place in the queue (ids grow; they outlive the process in the store).
struct QueuedItem {
  std::string text;
  double queuedAt = 0;
  std::uint64_t id = 0;
};

// Turns a batch of queued items into one request body.
class BatchEncoder {
 public:
  virtual ~BatchEncoder() = default;
  virtual std::string contentType() const = 0;
  // now: when the batch leaves, in seconds since 1970.
  virtual std::string encode(std::span<const QueuedItem> items, double now) const = 0;
};

}  // namespace platform::services
