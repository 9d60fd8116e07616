#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Device.h"

namespace fjordpost {

// The launch's choices, each made from what the platform reports, so that
// the launch applies them in its fixed order.

// How the app asks for permission to show notifications.
enum class RegistrationPath {
  // Systems from 8.0.0 on: notification settings, then the registration.
  NotificationSettings,
  // Older systems: registration with the notification types.
  NotificationTypes,
};

// Badge, sound and alert, on either path.
inline constexpr unsigned kNotificationTypes = platform::NotificationTypeBadge |
                                               platform::NotificationTypeSound |
                                               platform::NotificationTypeAlert;

RegistrationPath registrationPathFor(std::string_view systemVersion);

// The audience-measurement site and the application path for the idiom:
// the tablet path on a tablet, the phone path on every other idiom.
inline constexpr std::string_view kAudienceSite = "fjordpost";
std::string_view audienceApplicationPathFor(platform::UserInterfaceIdiom idiom);

// The web views' user agent: the platform's own followed by the app's marker.
// A script that gives no result counts as an empty user agent.
inline constexpr std::string_view kUserAgentKey = "UserAgent";
std::string extendedUserAgent(const std::optional<std::string>& platformUserAgent);

// What the launch does with its options, and what it answers.
enum class LaunchOptionsRoute {
  // No options, a URL with an empty address, or nothing the app knows:
  // answer false.
  AnswerFalse,
  // Started by a push notification: route its payload, answer false.
  RouteNotification,
  // Started by an address: answer true, so that the platform hands it to
  // the deep-link callback.
  AnswerTrue,
};

LaunchOptionsRoute launchOptionsRouteFor(const std::optional<platform::LaunchOptions>& options);

}  // namespace fjordpost
