#pragma once

#include "platform/Clock.h"

namespace services_test {

// A wall clock that moves only when told.
class ManualClock : public platform::Clock {
 public:
  double now() const override { return now_; }
  void advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 1'700'000'000.0;
};

}  // namespace services_test
