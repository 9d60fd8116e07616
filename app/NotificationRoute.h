#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/NotificationPayload.h"
#include "platform/Application.h"

namespace fjordpost {

// Whether the in-app alert of an earlier push is still waiting for the
// reader's answer.
enum class WaitingPushAlert {
  None,
  One,
};

// Where a push notification leads, decided from what its payload holds, the
// application's state, the running system's version and the alert that
// waits. At most one push alert waits at a time, and no article screen is
// made before the reader chooses it, so pushes that come faster than a
// reader reads cost one alert, not one alert and one screen each.
enum class NotificationRoute {
  // No message in the payload: the routing says so and stops.
  NoMessage,
  // A message but no article address: nothing further happens.
  NoArticle,
  // An article address that is not a web page, or whose host has no ASCII
  // form: nothing further happens; no article screen is prepared.
  RefusedArticle,
  // The reader opened the notification from outside the app: the article
  // opens at once.
  OpenArticle,
  // The app is in use: an alert asks first.
  AskInAlert,
  // The app is in use and an earlier push's alert still waits: this one's
  // alert takes its place, and the earlier article is not offered again.
  ReplaceAlert,
  // The app is in use on a system without the alert controller: nothing is
  // shown and no article screen is made.
  DropArticle,
};

NotificationRoute routeNotification(const NotificationPayload& payload,
                                    platform::ApplicationState state,
                                    std::string_view systemVersion,
                                    WaitingPushAlert waiting = WaitingPushAlert::None);

// The text a notification shown outside the app gives for the payload: its
// message, when choosing the notification would open an article; none when
// the app would open nothing from it, so that no notification promises an
// article that never comes.
std::optional<std::string> notificationTextOutside(const NotificationPayload& payload);

}  // namespace fjordpost
