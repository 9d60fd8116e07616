#pragma once

#include <glib.h>

#include "platform/Clock.h"

namespace platform::glib {

// The real wall clock, for the shell and the service clients alike.
class SystemClock final : public Clock {
 public:
  double now() const override { return static_cast<double>(g_get_real_time()) / G_USEC_PER_SEC; }
};

}  // namespace platform::glib
