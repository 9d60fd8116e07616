#pragma once

#include "journey/JourneyDefaults.h"
#include "platform/Clock.h"

namespace fjordpost::journey {

// A journey's wall clock: it stands still while the journey runs and moves
// only by its `wait`s, from the world's start, as the simulated platform's
// clock does. The Linux shell's player gives it to the app in place of the
// system's, so `wait 600` is exactly 600 seconds there too.
class JourneyClock final : public platform::Clock {
 public:
  double now() const override { return now_; }
  void moveOn(double seconds) { now_ += seconds; }

 private:
  double now_ = JourneyDefaults::kClockStart;
};

}  // namespace fjordpost::journey
