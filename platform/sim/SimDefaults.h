#pragma once

#include "platform/Defaults.h"

namespace platform::sim {

class SimWorld;

// Registered defaults, kept in the world for the platform's life. Writes
// `default "KEY" "VALUE"` for each entry registered.
class SimDefaults : public Defaults {
 public:
  explicit SimDefaults(SimWorld& world) : world_(world) {}
  void registerDefaults(const std::map<std::string, std::string>& defaults) override;
  std::optional<std::string> stringForKey(std::string_view key) const override;

 private:
  SimWorld& world_;
};

}  // namespace platform::sim
