#include "app/NotificationRoute.h"

#include "app/ArticleAddress.h"
#include "screens/VersionCompare.h"

namespace fjordpost {

NotificationRoute routeNotification(const NotificationPayload& payload,
                                    platform::ApplicationState state,
                                    std::string_view systemVersion, WaitingPushAlert waiting) {
  if (!payload.message) {
    return NotificationRoute::NoMessage;
  }
  if (!payload.url) {
    return NotificationRoute::NoArticle;
  }
  if (payload.urlRefusal || !isOpenableArticleAddress(*payload.url)) {
    return NotificationRoute::RefusedArticle;
  }
  if (state != platform::ApplicationState::Active) {
    return NotificationRoute::OpenArticle;
  }
  if (!systemVersionAtLeast(systemVersion, 8, 0, 0)) {
    return NotificationRoute::DropArticle;
  }
  return waiting == WaitingPushAlert::One ? NotificationRoute::ReplaceAlert
                                          : NotificationRoute::AskInAlert;
}

std::optional<std::string> notificationTextOutside(const NotificationPayload& payload) {
  // Chosen from outside, the app is not active; the system's version
  // matters only to an app in use.
  if (routeNotification(payload, platform::ApplicationState::Background, "") !=
      NotificationRoute::OpenArticle) {
    return std::nullopt;
  }
  return payload.message;
}

}  // namespace fjordpost
