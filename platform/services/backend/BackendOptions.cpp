#include "platform/services/backend/BackendOptions.h"

#include <glib.h>

#include "fjordpost/Settings.h"
#include "platform/services/AnalyticsClient.h"

namespace platform::services {

namespace {

struct Address {
  std::string path;
  int port = -1;
};

Address parse(std::string_view url) {
  const std::string text(url);
  GUri* uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) {
    return {};
  }
  Address address{g_uri_get_path(uri), g_uri_get_port(uri)};
  g_uri_unref(uri);
  return address;
}

}  // namespace

BackendOptions BackendOptions::fromSettings() {
  namespace settings = fjordpost::settings;
  BackendOptions options;
  const Address push = parse(settings::pushBackendUrl);
  options.pushPath = push.path;
  if (push.port > 0) {
    options.port = static_cast<std::uint16_t>(push.port);
  }
  options.collectPath = parse(settings::analyticsCollectUrl).path;
  options.batchPath = parse(AnalyticsClient::batchUrlFor(settings::analyticsCollectUrl)).path;
  options.audiencePath = parse(settings::audienceUrl).path;
  options.applicationId = settings::pushApplicationId;
  options.clientKey = settings::pushClientKey;
  return options;
}

}  // namespace platform::services
