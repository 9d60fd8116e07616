#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/PushBackend.h"

namespace platform::sim {

class SimWorld;

// The push backend's record of this installation. It lives as long as the
// platform, so a second launch finds what the first one stored.
class SimInstallation : public Installation {
 public:
  explicit SimInstallation(SimWorld& world) : world_(world) {}

  // Writes `installation KEY "V1" ...`: the whole list after the add.
  void addUniqueObject(std::string_view value, std::string_view key) override;
  // Writes `installation token "HEX"` in lower-case hex.
  void setDeviceTokenFromData(std::span<const std::uint8_t> token) override;
  void saveInBackground() override;

  const std::vector<std::string>& list(const std::string& key) const;
  const std::optional<std::string>& deviceToken() const { return deviceToken_; }
  int saves() const { return saves_; }

 private:
  SimWorld& world_;
  std::map<std::string, std::vector<std::string>, std::less<>> lists_;
  std::optional<std::string> deviceToken_;
  int saves_ = 0;
};

}  // namespace platform::sim
