#include "platform/sim/SimInstallation.h"

#include <algorithm>

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ServiceLines.h"

namespace platform::sim {

void SimInstallation::addUniqueObject(std::string_view value, std::string_view key) {
  auto& values = lists_[std::string(key)];
  if (std::find(values.begin(), values.end(), value) == values.end()) {
    values.emplace_back(value);
  }
  world_.write(trace::installationList(key, values));
}

void SimInstallation::setDeviceTokenFromData(std::span<const std::uint8_t> token) {
  const std::string hex = trace::tokenHex(token);
  deviceToken_ = hex;
  world_.write(trace::installationToken(hex));
}

void SimInstallation::saveInBackground() {
  ++saves_;
  world_.write(trace::installationSave());
}

const std::vector<std::string>& SimInstallation::list(const std::string& key) const {
  static const std::vector<std::string> none;
  auto it = lists_.find(key);
  return it == lists_.end() ? none : it->second;
}

}  // namespace platform::sim
