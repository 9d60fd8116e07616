#include "platform/services/backend/RequestLog.h"

namespace platform::services {

void RequestLog::add(LoggedRequest entry) {
  if (sink_) {
    std::string line = entry.method + " " + entry.path;
    if (!entry.query.empty()) {
      line += "?" + entry.query;
    }
    line += " " + std::to_string(entry.status);
    sink_(line);
  }
  entries_.push_back(std::move(entry));
}

std::vector<LoggedRequest> RequestLog::entriesFor(std::string_view path) const {
  std::vector<LoggedRequest> found;
  for (const LoggedRequest& entry : entries_) {
    if (entry.path == path) {
      found.push_back(entry);
    }
  }
  return found;
}

nlohmann::json RequestLog::toJson() const {
  nlohmann::json list = nlohmann::json::array();
  for (const LoggedRequest& entry : entries_) {
    list.push_back({{"method", entry.method},
                    {"path", entry.path},
                    {"query", entry.query},
                    {"status", entry.status},
                    {"body", entry.body}});
  }
  return list;
}

}  // namespace platform::services
