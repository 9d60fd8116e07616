#pragma once

#include <gio/gio.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// Whether the desktop shows notifications: a notification server on the
// session bus, GNOME's own or the freedesktop one, running or startable on
// demand. Without one a notification sent goes nowhere. Asked without
// blocking: until the bus has answered, no server counts as present.
class NotificationServer {
 public:
  // The bus may be null (an app without one): then never present.
  explicit NotificationServer(GDBusConnection* bus);
  ~NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;

  bool present() const { return activatable_ || !running_.empty(); }
  // Runs on the main loop each time the desktop comes to have a server.
  void setAppearedHandler(std::function<void()> appeared) { appeared_ = std::move(appeared); }

  // The bus names a notification server owns.
  static const std::vector<std::string>& names();

 private:
  void changed(bool wasPresent);
  static void onAppeared(GDBusConnection*, const gchar* name, const gchar* owner, gpointer self);
  static void onVanished(GDBusConnection*, const gchar* name, gpointer self);
  static void onActivatable(GObject* source, GAsyncResult* result, gpointer self);

  std::vector<guint> watches_;
  glib::GObjectPtr<GCancellable> cancellable_;
  std::set<std::string> running_;
  bool activatable_ = false;
  std::function<void()> appeared_;
};

}  // namespace platform::gtk
