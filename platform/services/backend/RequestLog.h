#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::services {

// One request the local backend answered. Headers are never kept (they hold
// the client key), and installation bodies are kept with the device token
// blanked out.
struct LoggedRequest {
  std::string method;
  std::string path;
  std::string query;
  unsigned status = 0;
  std::string body;
};

// The local backend's record of what it served, in order.
class RequestLog {
 public:
  void add(LoggedRequest entry);
  const std::vector<LoggedRequest>& entries() const { return entries_; }
  // The entries whose path is exactly this one.
  std::vector<LoggedRequest> entriesFor(std::string_view path) const;
  nlohmann::json toJson() const;
  // Called with a one-line summary of each entry (method, path, status).
  void setLineSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

 private:
  std::vector<LoggedRequest> entries_;
  std::function<void(std::string_view)> sink_;
};

}  // namespace platform::services
