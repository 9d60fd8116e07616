#pragma once

#include <string>

namespace platform {

class AdvertisingIdentifierManager {
 public:
  virtual ~AdvertisingIdentifierManager() = default;
  // Asked afresh on each call: the reader can change it at any time.
  virtual bool isAdvertisingTrackingEnabled() const = 0;
  // The identifier's text form as the platform gives it (normally 8-4-4-4-12
  // hexadecimal digits in capitals). Outside text: callers check it.
  virtual std::string advertisingIdentifier() const = 0;
};

}  // namespace platform
