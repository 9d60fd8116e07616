#include "platform/sim/SimDefaults.h"

#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/AppLines.h"

namespace platform::sim {

void SimDefaults::registerDefaults(const std::map<std::string, std::string>& defaults) {
  for (const auto& [key, value] : defaults) {
    world_.registeredDefaults[key] = value;
    world_.write(trace::registeredDefault(key, value));
  }
}

std::optional<std::string> SimDefaults::stringForKey(std::string_view key) const {
  auto it = world_.registeredDefaults.find(std::string(key));
  if (it == world_.registeredDefaults.end()) {
    return std::nullopt;
  }
  return it->second;
}

}  // namespace platform::sim
