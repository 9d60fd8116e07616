#include "platform/services/ServiceEndpoints.h"

#include <glib.h>

#include "fjordpost/Settings.h"

namespace platform::services {

namespace {

void override(std::string& value, const char* variable) {
  const char* set = g_getenv(variable);
  if (set && *set) {
    value = set;
  }
}

}  // namespace

ServiceEndpoints ServiceEndpoints::fromSettings() {
  namespace settings = fjordpost::settings;
  return {std::string(settings::pushBackendUrl), std::string(settings::analyticsCollectUrl),
          std::string(settings::audienceUrl)};
}

ServiceEndpoints ServiceEndpoints::fromEnvironment() {
  ServiceEndpoints endpoints = fromSettings();
  override(endpoints.pushBackendUrl, "FJORDPOST_PUSH_BACKEND_URL");
  override(endpoints.analyticsCollectUrl, "FJORDPOST_ANALYTICS_COLLECT_URL");
  override(endpoints.audienceUrl, "FJORDPOST_AUDIENCE_URL");
  return endpoints;
}

}  // namespace platform::services
