#include "platform/services/ServiceEndpoints.h"

#include <gio/gio.h>
#include <glib.h>

#include "fjordpost/Settings.h"

namespace platform::services {

namespace {

void override(ServiceEndpoints& endpoints, std::string& value, const char* variable) {
  const char* set = g_getenv(variable);
  if (!set || !*set) {
    return;
  }
  if (!ServiceEndpoints::acceptable(set)) {
    // The address itself may hold credentials of someone's proxy: not logged.
    endpoints.refused.push_back(std::string(variable) +
                                " is not an https address (or plain http to a loopback "
                                "address); that service stays off");
    value.clear();
    return;
  }
  value = set;
}

bool isLoopbackHost(const char* host) {
  if (!host) {
    return false;
  }
  g_autoptr(GInetAddress) address = g_inet_address_new_from_string(host);
  return address && g_inet_address_get_is_loopback(address);
}

}  // namespace

bool ServiceEndpoints::acceptable(std::string_view url) {
  const std::string text(url);
  g_autoptr(GUri) uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) {
    return false;
  }
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  const bool hasHost = host && *host;
  return hasHost && !g_uri_get_userinfo(uri) &&
         ((g_ascii_strcasecmp(scheme, "https") == 0) ||
          (g_ascii_strcasecmp(scheme, "http") == 0 && isLoopbackHost(host)));
}

ServiceEndpoints ServiceEndpoints::fromSettings() {
  namespace settings = fjordpost::settings;
  ServiceEndpoints endpoints;
  endpoints.pushInstallationsUrl = settings::pushInstallationsUrl;
  endpoints.pushStreamUrl = settings::pushStreamUrl;
  endpoints.analyticsCollectUrl = settings::analyticsCollectUrl;
  endpoints.audienceUrl = settings::audienceUrl;
  return endpoints;
}

ServiceEndpoints ServiceEndpoints::fromEnvironment() {
  ServiceEndpoints endpoints = fromSettings();
  override(endpoints, endpoints.pushInstallationsUrl, "FJORDPOST_PUSH_INSTALLATIONS_URL");
  override(endpoints, endpoints.pushStreamUrl, "FJORDPOST_PUSH_STREAM_URL");
  override(endpoints, endpoints.analyticsCollectUrl, "FJORDPOST_ANALYTICS_COLLECT_URL");
  override(endpoints, endpoints.audienceUrl, "FJORDPOST_AUDIENCE_URL");
  return endpoints;
}

}  // namespace platform::services
