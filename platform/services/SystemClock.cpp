#include "platform/services/SystemClock.h"

#include <glib.h>

namespace platform::services {

double SystemClock::now() const { return static_cast<double>(g_get_real_time()) / G_USEC_PER_SEC; }

}  // namespace platform::services
