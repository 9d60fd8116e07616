#pragma once

#include <sys/types.h>

#include <string>

#include <nlohmann/json.hpp>

namespace services_test {

// The fjordpost-backend executable running beside the test, on a free port.
// For what must not be served by the test's own main loop: blocking sends
// at shutdown, and a process that dies.
class BackendProcess {
 public:
  BackendProcess();
  BackendProcess(const BackendProcess&) = delete;
  BackendProcess& operator=(const BackendProcess&) = delete;
  // Stops it and reads what it printed.
  ~BackendProcess();

  bool running() const { return pid_ > 0 && !origin_.empty(); }
  const std::string& origin() const { return origin_; }
  // Its request log, read over HTTP.
  nlohmann::json requestLog() const;
  // Everything it printed on standard output so far (complete after stop()).
  const std::string& output() const { return output_; }
  void stop();

 private:
  pid_t pid_ = -1;
  int stdout_ = -1;
  std::string origin_;
  std::string output_;
};

}  // namespace services_test
