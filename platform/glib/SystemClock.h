#pragma once

#include <glib.h>

#include "platform/Clock.h"

namespace platform::glib {

// The real wall clock, for the shell and the service clients alike.
class SystemClock final : public Clock {
 public:
  double now() const override {
    return static_cast<double>(g_get_real_time()) / G_USEC_PER_SEC + movedOn_;
  }

  // The tour's "clock" step: from now on the app reads the clock that much
  // later, as after a long stay away, without anyone waiting for it.
  void moveOn(double seconds) { movedOn_ += seconds; }

 private:
  double movedOn_ = 0;
};

}  // namespace platform::glib
