#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace platform::services {

// Hears the outcome of one push registration. Non-owning.
class PushRegistrationDelegate {
 public:
  // The installation's device token as raw bytes.
  virtual void didRegisterWithDeviceToken(std::span<const std::uint8_t> token) = 0;
  // The backend could not be reached; the reason holds no secret.
  virtual void didFailToRegister(std::string_view reason) = 0;

 protected:
  ~PushRegistrationDelegate() = default;
};

}  // namespace platform::services
