#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Registered defaults: they live only in the running process.
class Defaults {
 public:
  virtual ~Defaults() = default;
  virtual void registerDefaults(const std::map<std::string, std::string>& defaults) = 0;
  virtual std::optional<std::string> stringForKey(std::string_view key) const = 0;
};

}  // namespace platform
