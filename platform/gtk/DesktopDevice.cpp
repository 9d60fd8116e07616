#include "platform/gtk/DesktopDevice.h"

#include "platform/gtk/AppWindow.h"
#include "platform/gtk/WindowShape.h"

namespace platform::gtk {

UserInterfaceIdiom DesktopDevice::userInterfaceIdiom() const {
  // Before the window exists the app starts in the phone-sized window.
  if (!context_.window) {
    return UserInterfaceIdiom::Phone;
  }
  return WindowShape::idiomForSize(context_.window->width(), context_.window->height());
}

}  // namespace platform::gtk
