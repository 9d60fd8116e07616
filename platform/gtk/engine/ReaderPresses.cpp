/*
 * Turns raw input events on a web view's widget into numbered presses. A button press, the start
 * of a touch, or an Enter or space key makes the object fetch a number from the engine and then
 * tell its callback. The number last spent on a window is compared with the latest one, so one
 * press opens one window at most.
 */
#include "platform/gtk/engine/ReaderPresses.h"

#include <utility>

#include "platform/gtk/engine/WebEngine.h"

namespace platform::gtk {

ReaderPresses::ReaderPresses(GtkWidget* widget, WebEngine& engine, std::function<void()> pressed)
    : widget_(widget), engine_(engine), pressed_(std::move(pressed)) {
  // Never claims the events, so the engine sees every one as before.
  controller_ = gtk_event_controller_legacy_new();
  // In the capture phase the press is counted before the event reaches the view's own handling of
  // it.
  gtk_event_controller_set_propagation_phase(controller_, GTK_PHASE_CAPTURE);
  g_signal_connect(controller_, "event", G_CALLBACK(onInputEvent), this);
  gtk_widget_add_controller(widget_, controller_);
}

ReaderPresses::~ReaderPresses() {
  g_signal_handlers_disconnect_by_data(controller_, this);
  gtk_widget_remove_controller(widget_, controller_);
}

bool ReaderPresses::takeForWindow() {
  // Before any press both are 0 and the answer is false. With latest 7 and 5 spent it is true and
  // 7 is stored; asked again, 7 <= 7 gives false.
  if (latest_ <= windowPress_) {
    return false;
  }
  windowPress_ = latest_;
  return true;
}

void ReaderPresses::press() {
  // Stored before the callback runs, so a callback that reads latest() gets this press.
  latest_ = engine_.takeReaderPress();
  if (pressed_) {
    pressed_();
  }
}

gboolean ReaderPresses::onInputEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer data) {
  auto* self = static_cast<ReaderPresses*>(data);
  switch (gdk_event_get_event_type(event)) {
    case GDK_BUTTON_PRESS:
    case GDK_TOUCH_BEGIN:
      self->press();
      break;
    case GDK_KEY_PRESS: {
      guint key = gdk_key_event_get_keyval(event);
      if (key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter ||
          key == GDK_KEY_space) {
        self->press();
      }
      break;
    }
    default:
      break;
  }
  return FALSE;
}

}  // namespace platform::gtk
