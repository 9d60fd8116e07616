#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::services {

// The four services' addresses. An empty one leaves its service off.
struct ServiceEndpoints {
  // Parse Server's mount: installations under <url>/installations, health at <url>/health.
  std::string pushInstallationsUrl;
  // ntfy's root: streams under <url>/<topics>/json.
  std::string pushStreamUrl;
  std::string analyticsCollectUrl;
  std::string audienceUrl;
  // What fromEnvironment() refused, one sentence each, for the log.
  std::vector<std::string> refused;

  bool empty() const {
    return pushInstallationsUrl.empty() && pushStreamUrl.empty() && analyticsCollectUrl.empty() &&
           audienceUrl.empty();
  }

  // The build-time settings.
  static ServiceEndpoints fromSettings();
  // The settings, each replaced by its environment variable when that is set
  // and not empty: FJORDPOST_PUSH_INSTALLATIONS_URL, FJORDPOST_PUSH_STREAM_URL,
  // FJORDPOST_ANALYTICS_COLLECT_URL, FJORDPOST_AUDIENCE_URL. A value that is
  // not an acceptable endpoint turns that service off and is noted in refused.
  static ServiceEndpoints fromEnvironment();

  // https with a host, or plain http to a loopback address given as such
  // (127.x.x.x, [::1]): a name could resolve anywhere.
  static bool acceptable(std::string_view url);
};

}  // namespace platform::services
