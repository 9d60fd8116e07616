#pragma once

namespace platform {

// The wall clock, in seconds since 1970.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() const = 0;
};

}  // namespace platform
