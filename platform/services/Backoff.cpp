#include "platform/services/Backoff.h"

#include <algorithm>

namespace platform::services {

std::chrono::milliseconds Backoff::next() {
  const std::chrono::milliseconds delay = std::min(next_, ceiling_);
  next_ = std::min(delay * 2, ceiling_);
  return delay;
}

}  // namespace platform::services
