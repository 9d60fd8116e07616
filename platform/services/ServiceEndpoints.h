#pragma once

#include <string>

namespace platform::services {

// The three services' addresses.
struct ServiceEndpoints {
  std::string pushBackendUrl;
  std::string analyticsCollectUrl;
  std::string audienceUrl;

  // The build-time settings.
  static ServiceEndpoints fromSettings();
  // The settings, each replaced by its environment variable when that is set
  // and not empty: FJORDPOST_PUSH_BACKEND_URL, FJORDPOST_ANALYTICS_COLLECT_URL,
  // FJORDPOST_AUDIENCE_URL (how end-to-end tests point the app elsewhere).
  static ServiceEndpoints fromEnvironment();
};

}  // namespace platform::services
