#pragma once

#include <string>

namespace platform {

enum class UserInterfaceIdiom : int {
  Unspecified = -1,
  Phone = 0,
  Pad = 1,
};

class Device {
 public:
  virtual ~Device() = default;
  virtual UserInterfaceIdiom userInterfaceIdiom() const = 0;
  // The running system's version text, read afresh on each call ("9.3").
  virtual std::string systemVersion() const = 0;
};

}  // namespace platform
