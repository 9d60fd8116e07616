#include "platform/sim/SimInstallation.h"

#include <algorithm>

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"

namespace platform::sim {

void SimInstallation::addUniqueObject(std::string_view value, std::string_view key) {
  auto& values = lists_[std::string(key)];
  if (std::find(values.begin(), values.end(), value) == values.end()) {
    values.emplace_back(value);
  }
  std::string line = "installation " + std::string(key);
  for (const std::string& v : values) {
    line += " " + quote(v);
  }
  world_.write(std::move(line));
}

void SimInstallation::setDeviceTokenFromData(std::span<const std::uint8_t> token) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(token.size() * 2);
  for (std::uint8_t byte : token) {
    hex.push_back(digits[byte >> 4]);
    hex.push_back(digits[byte & 0x0f]);
  }
  deviceToken_ = hex;
  world_.write("installation token " + quote(hex));
}

void SimInstallation::saveInBackground() {
  ++saves_;
  world_.write("installation save");
}

const std::vector<std::string>& SimInstallation::list(const std::string& key) const {
  static const std::vector<std::string> none;
  auto it = lists_.find(key);
  return it == lists_.end() ? none : it->second;
}

}  // namespace platform::sim
