#pragma once

#include <string_view>

namespace platform::services {

// Where the service clients write their diagnostics. Lines never hold the
// push client key or the device token: callers pass only addresses, status
// codes, counts and identifiers the backend hands out.
class ServiceLog {
 public:
  virtual ~ServiceLog() = default;
  virtual void write(std::string_view line) = 0;
};

}  // namespace platform::services
