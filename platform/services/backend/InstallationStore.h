#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::services {

// The installations class of the local backend, in Parse Server's REST
// dialect: its field operations, its answers and their times. Who may ask,
// how large a body may be and the faults tests inject are the backend's to
// decide before a request comes here.
class InstallationStore {
 public:
  struct Reply {
    unsigned status = 0;
    // Null for an answer without a body.
    nlohmann::json body;
  };

  // A request to installations (id empty) or installations/<id>, with its
  // body as parsed (null when it was no JSON).
  Reply request(const std::string& method, const std::string& id, const nlohmann::json& body);

  // Every installation stored, device tokens included.
  std::vector<nlohmann::json> all() const;

  // The installation as the request log keeps it: the device token blanked
  // out.
  static std::string redacted(const nlohmann::json& installation);

 private:
  Reply create(const nlohmann::json& body);

  std::map<std::string, nlohmann::json> installations_;
  std::uint64_t next_ = 1;
};

}  // namespace platform::services
