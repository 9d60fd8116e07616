#pragma once

#include "platform/Clock.h"

namespace platform::sim {

// A clock that moves only when told.
class SimClock : public Clock {
 public:
  explicit SimClock(double start = 1'500'000'000.0) : now_(start) {}
  double now() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }

 private:
  double now_;
};

}  // namespace platform::sim
