#include "app/LaunchDecisions.h"

#include "screens/VersionCompare.h"

namespace fjordpost {

RegistrationPath registrationPathFor(std::string_view systemVersion) {
  return systemVersionAtLeast(systemVersion, 8, 0, 0) ? RegistrationPath::NotificationSettings
                                                      : RegistrationPath::NotificationTypes;
}

std::string_view audienceApplicationPathFor(platform::UserInterfaceIdiom idiom) {
  return idiom == platform::UserInterfaceIdiom::Pad ? "fjordpost/fpapp/tablet/ios"
                                                    : "fjordpost/fpapp/mobil/ios";
}

std::string extendedUserAgent(const std::optional<std::string>& platformUserAgent) {
  return platformUserAgent.value_or(std::string()) + " _app_";
}

LaunchOptionsRoute launchOptionsRouteFor(const std::optional<platform::LaunchOptions>& options) {
  if (!options) {
    return LaunchOptionsRoute::AnswerFalse;
  }
  if (options->remoteNotification) {
    return LaunchOptionsRoute::RouteNotification;
  }
  if (options->url) {
    return options->url->absoluteString().empty() ? LaunchOptionsRoute::AnswerFalse
                                                  : LaunchOptionsRoute::AnswerTrue;
  }
  return LaunchOptionsRoute::AnswerFalse;
}

}  // namespace fjordpost
