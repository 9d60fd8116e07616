#pragma once

#include "platform/Clock.h"

namespace platform::services {

// The real wall clock.
class SystemClock : public Clock {
 public:
  double now() const override;
};

}  // namespace platform::services
