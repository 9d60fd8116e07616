#include "platform/services/GLibServiceLog.h"

#include <glib.h>

namespace platform::services {

void GLibServiceLog::write(std::string_view line) {
  g_log("fjordpost-services", G_LOG_LEVEL_DEBUG, "%.*s", static_cast<int>(line.size()),
        line.data());
}

}  // namespace platform::services
