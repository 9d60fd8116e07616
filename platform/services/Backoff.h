#pragma once

#include <chrono>

namespace platform::services {

// Exponential retry delays: the first, then doubled each time up to the
// ceiling, until reset after a success.
class Backoff {
 public:
  Backoff(std::chrono::milliseconds first, std::chrono::milliseconds ceiling)
      : first_(first), ceiling_(ceiling), next_(first) {}

  // The delay before the next attempt; each call doubles the following one.
  std::chrono::milliseconds next();
  void reset() { next_ = first_; }

 private:
  std::chrono::milliseconds first_;
  std::chrono::milliseconds ceiling_;
  std::chrono::milliseconds next_;
};

}  // namespace platform::services
