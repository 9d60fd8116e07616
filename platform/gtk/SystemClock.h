#pragma once

#include <glib.h>

#include "platform/Clock.h"

namespace platform::gtk {

class SystemClock final : public Clock {
 public:
  double now() const override { return static_cast<double>(g_get_real_time()) / 1e6 + movedOn_; }

  // The tour's "clock" step: from now on the app reads the clock that much
  // later, as after a long stay away, without anyone waiting for it.
  void moveOn(double seconds) { movedOn_ += seconds; }

 private:
  double movedOn_ = 0;
};

}  // namespace platform::gtk
