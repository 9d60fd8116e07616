#pragma once

#include <glib.h>

#include "platform/Clock.h"

namespace platform::gtk {

class SystemClock final : public Clock {
 public:
  double now() const override { return static_cast<double>(g_get_real_time()) / 1e6; }
};

}  // namespace platform::gtk
