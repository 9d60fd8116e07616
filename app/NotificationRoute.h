#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/NotificationPayload.h"
#include "platform/Application.h"

namespace fjordpost {

// Where a push notification leads, decided from what its payload holds, the
// application's state and the running system's version.
enum class NotificationRoute {
  // No message in the payload: the routing says so and stops.
  NoMessage,
  // A message but no article address: nothing further happens.
  NoArticle,
  // An article address that is not a web page: nothing further happens; no
  // article screen is prepared.
  RefusedArticle,
  // The reader opened the notification from outside the app: the article
  // opens at once.
  OpenArticle,
  // The app is in use: an alert asks first.
  AskInAlert,
  // The app is in use on a system without the alert controller: the article
  // screen is prepared and dropped, nothing is shown.
  DropArticle,
};

NotificationRoute routeNotification(const NotificationPayload& payload,
                                    platform::ApplicationState state,
                                    std::string_view systemVersion);

// The text a notification shown outside the app gives for the payload: its
// message, when choosing the notification would open an article; none when
// the app would open nothing from it, so that no notification promises an
// article that never comes.
std::optional<std::string> notificationTextOutside(const NotificationPayload& payload);

}  // namespace fjordpost
