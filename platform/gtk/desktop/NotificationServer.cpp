#include "platform/gtk/desktop/NotificationServer.h"

namespace platform::gtk {

const std::vector<std::string>& NotificationServer::names() {
  // What GLib's notification backends talk to outside a sandbox.
  static const std::vector<std::string> kNames{"org.gtk.Notifications",
                                               "org.freedesktop.Notifications"};
  return kNames;
}

NotificationServer::NotificationServer(GDBusConnection* bus) {
  if (!bus) {
    return;
  }
  for (const std::string& name : names()) {
    // Without asking the bus to start it: a server that can be started on
    // demand is found below, and GLib starts it when it sends.
    watches_.push_back(g_bus_watch_name_on_connection(
        bus, name.c_str(), G_BUS_NAME_WATCHER_FLAGS_NONE, onAppeared, onVanished, this, nullptr));
  }
  cancellable_.reset(g_cancellable_new());
  g_dbus_connection_call(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                         "org.freedesktop.DBus", "ListActivatableNames", nullptr,
                         G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable_.get(),
                         onActivatable, this);
}

NotificationServer::~NotificationServer() {
  for (guint watch : watches_) {
    g_bus_unwatch_name(watch);
  }
  if (cancellable_) {
    g_cancellable_cancel(cancellable_.get());
  }
}

void NotificationServer::changed(bool wasPresent) {
  if (!wasPresent && present() && appeared_) {
    appeared_();
  }
}

void NotificationServer::onAppeared(GDBusConnection*, const gchar* name, const gchar*,
                                    gpointer data) {
  auto* self = static_cast<NotificationServer*>(data);
  bool was = self->present();
  self->running_.insert(name);
  self->changed(was);
}

void NotificationServer::onVanished(GDBusConnection*, const gchar* name, gpointer data) {
  static_cast<NotificationServer*>(data)->running_.erase(name);
}

void NotificationServer::onActivatable(GObject* source, GAsyncResult* result, gpointer data) {
  g_autoptr(GError) error = nullptr;
  g_autoptr(GVariant) answer =
      g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (!answer) {
    // Cancelled when the watch went: nothing of it is touched.
    return;
  }
  auto* self = static_cast<NotificationServer*>(data);
  bool was = self->present();
  g_autoptr(GVariantIter) iter = nullptr;
  const gchar* name = nullptr;
  g_variant_get(answer, "(as)", &iter);
  while (g_variant_iter_next(iter, "&s", &name)) {
    // GNOME's server is used only while it runs; the freedesktop one is
    // started by the first notification sent to it.
    self->activatable_ =
        self->activatable_ || g_strcmp0(name, "org.freedesktop.Notifications") == 0;
  }
  self->changed(was);
}

}  // namespace platform::gtk
