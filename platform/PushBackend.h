#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// The push backend's record for this app installation on this device.
class Installation {
 public:
  virtual ~Installation() = default;
  // Adds the value to the list under the key unless the list holds it.
  virtual void addUniqueObject(std::string_view value, std::string_view key) = 0;
  virtual void setDeviceTokenFromData(std::span<const std::uint8_t> token) = 0;
  // Stores the installation with the backend in the background; nobody
  // waits for it or looks at its outcome.
  virtual void saveInBackground() = 0;
};

class PushBackend {
 public:
  virtual ~PushBackend() = default;
  // Before any other use.
  virtual void setApplicationId(std::string_view applicationId, std::string_view clientKey) = 0;
  // Always present; owned by the backend.
  virtual Installation& currentInstallation() = 0;
};

}  // namespace platform
