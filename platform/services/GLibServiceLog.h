#pragma once

#include "platform/services/ServiceLog.h"

namespace platform::services {

// Writes each line as a GLib debug message of the "fjordpost-services"
// domain (shown with G_MESSAGES_DEBUG=fjordpost-services).
class GLibServiceLog : public ServiceLog {
 public:
  void write(std::string_view line) override;
};

}  // namespace platform::services
