#include "platform/gtk/window/DesktopDevice.h"

#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/WindowShape.h"

namespace platform::gtk {

UserInterfaceIdiom DesktopDevice::userInterfaceIdiom() const {
  // Before the window exists the app starts in the phone-sized window.
  if (!context_.window) {
    return UserInterfaceIdiom::Phone;
  }
  return WindowShape::idiomForSize(context_.window->width(), context_.window->height());
}

}  // namespace platform::gtk
