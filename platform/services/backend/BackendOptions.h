#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace platform::services {

// Where the local backend listens and which paths play which service.
struct BackendOptions {
  // On 127.0.0.1; 0 picks a free port.
  std::uint16_t port = 0;
  std::string collectPath = "/collect";
  std::string batchPath = "/batch";
  std::string audiencePath = "/audience";
  // Parse Server's REST API under this mount: <mount>/installations and
  // <mount>/health.
  std::string installationsPath = "/parse";
  // ntfy's API under this root: streams at <root>/<topics>/json, publishing
  // at <root>/<topic>.
  std::string streamPath = "/ntfy";
  // The credentials the installation endpoint requires (Parse's headers) and
  // the token the streams and publishing require (a Bearer token); empty
  // ones are not checked.
  std::string applicationId;
  std::string clientKey;
  std::string streamToken;
  std::chrono::seconds keepalive{45};

  // The credentials of the app's build-time settings, on any free port.
  static BackendOptions fromSettings();
};

}  // namespace platform::services
