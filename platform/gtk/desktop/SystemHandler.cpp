/*
 * Launches the default handler for an address through a context from the parent's display, the
 * default display or, with neither, a plain one.
 */
#include "platform/gtk/desktop/SystemHandler.h"

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

void SystemHandler::open(const std::string& address, GtkWindow* parent) const {
  GdkDisplay* display =
      parent ? gtk_widget_get_display(GTK_WIDGET(parent)) : gdk_display_get_default();
  glib::GObjectPtr<GAppLaunchContext> context;
  if (display) {
    context = glib::GObjectPtr<GAppLaunchContext>(
        G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display)));
  } else {
    context = glib::GObjectPtr<GAppLaunchContext>(g_app_launch_context_new());
  }
  // Must come before the launch, because the handler's environment is taken from the context.
  paths_.clearFor(context.get());
  g_app_info_launch_default_for_uri_async(address.c_str(), context.get(), nullptr, nullptr,
                                          nullptr);
}

}  // namespace platform::gtk
