#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::services {

// The audience events the local backend has accepted, each "id" once: the
// clients send at least once, so a batch sent again after a lost answer
// adds only what is new.
class AudienceEvents {
 public:
  // Keeps the "events" of an accepted batch; a body of another shape adds
  // nothing.
  void keep(const nlohmann::json& batch);

  const std::vector<nlohmann::json>& events() const { return events_; }
  // How many events came again under an id already kept.
  std::size_t repeated() const { return repeated_; }

 private:
  std::vector<nlohmann::json> events_;
  std::set<std::string> ids_;
  std::size_t repeated_ = 0;
};

}  // namespace platform::services
