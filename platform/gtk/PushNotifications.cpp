#include "platform/gtk/PushNotifications.h"

#include <utility>

#include "fjordpost/Settings.h"
#include "platform/trace/AppLines.h"

namespace platform::gtk {

PushNotifications::PushNotifications(GApplication* application, GtkPlatform& platform)
    : application_(application),
      platform_(platform),
      server_(
          std::make_unique<NotificationServer>(g_application_get_dbus_connection(application))) {
  server_->setAppearedHandler([this] { showKept(); });
}

void PushNotifications::show(const Payload& payload, const std::string& notification,
                             std::string text) {
  KeptPushes::Push push{
      notification.empty() ? "push-" + std::to_string(++shown_) : "push-sequence-" + notification,
      payload, std::move(text)};
  if (!server_->present()) {
    // Sent now it would go nowhere.
    kept_.keep(std::move(push));
    return;
  }
  send(push);
}

void PushNotifications::send(const KeptPushes::Push& push) {
  // A desktop notification; choosing it opens the app on the article the
  // way a phone's notification does.
  g_autoptr(GNotification) desktop =
      g_notification_new(std::string(fjordpost::settings::publicationTitle).c_str());
  g_notification_set_body(desktop, push.text.c_str());
  std::string dumped = push.payload.dump(-1, ' ', false, Payload::error_handler_t::replace);
  g_notification_set_default_action_and_target(desktop, "app.open-push", "s", dumped.c_str());
  g_application_send_notification(application_, push.notification.c_str(), desktop);
  platform_.trace().line(trace::notification(push.notification, push.text));
}

void PushNotifications::showKept() {
  for (const KeptPushes::Push& push : kept_.takeAll()) {
    send(push);
  }
}

void PushNotifications::withdraw(const std::string& notification) {
  // An in-app alert already shown stays: the reader is looking at it.
  const std::string id = "push-sequence-" + notification;
  kept_.withdraw(id);
  g_application_withdraw_notification(application_, id.c_str());
}

}  // namespace platform::gtk
