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
  // Installation endpoint under <pushPath>/installations, message streams
  // under <pushPath>/<topics>/json, publishing under <pushPath>/<topic>.
  std::string pushPath = "/push";
  // The credentials the installation endpoint and the streams require;
  // empty ones are not checked.
  std::string applicationId;
  std::string clientKey;
  std::chrono::seconds keepalive{45};

  // Paths, port and credentials of the app's build-time settings.
  static BackendOptions fromSettings();
};

}  // namespace platform::services
