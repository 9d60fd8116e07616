#pragma once

#include <string_view>

namespace platform {

class Log {
 public:
  virtual ~Log() = default;
  // One line of standard output.
  virtual void printLine(std::string_view line) = 0;
  // One line of the system log.
  virtual void systemLog(std::string_view line) = 0;
};

}  // namespace platform
