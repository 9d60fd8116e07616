#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Payload.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/desktop/KeptPushes.h"
#include "platform/gtk/desktop/NotificationServer.h"

namespace platform::gtk {

// The pushes the app shows as desktop notifications, while the app runs
// (from its launch to the shutdown). One name per news sequence, so that
// the desktop replaces what it shows under the name rather than adding a
// second notification; with no notification server on the session bus a
// push is kept (KeptPushes) and shown once one appears. Choosing one
// activates the application's `open-push` action with the payload.
class PushNotifications {
 public:
  PushNotifications(GApplication* application, GtkPlatform& platform);
  PushNotifications(const PushNotifications&) = delete;
  PushNotifications& operator=(const PushNotifications&) = delete;

  // The push with the text it shows, as its notification (empty: one of
  // its own).
  void show(const Payload& payload, const std::string& notification, std::string text);
  // The newsroom took the notification back: gone from the desktop and
  // from what is kept.
  void withdraw(const std::string& notification);
  // Chosen, so no longer kept.
  void forget(const Payload& payload) { kept_.forget(payload); }
  bool hasKept() const { return !kept_.empty(); }
  // What was kept, for the app to offer itself; none is kept after.
  std::vector<KeptPushes::Push> takeKept() { return kept_.takeAll(); }
  // Kept again, when the app could not take it after all.
  void keep(KeptPushes::Push push) { kept_.keep(std::move(push)); }

 private:
  void send(const KeptPushes::Push& push);
  void showKept();

  GApplication* application_;
  GtkPlatform& platform_;
  std::unique_ptr<NotificationServer> server_;
  KeptPushes kept_;
  int shown_ = 0;
};

}  // namespace platform::gtk
