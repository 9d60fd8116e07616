#include "platform/gtk/DesktopDevice.h"

#include "platform/gtk/AppWindow.h"
#include "platform/gtk/WindowShape.h"

namespace platform::gtk {

UserInterfaceIdiom DesktopDevice::userInterfaceIdiom() const {
  // Before the window exists the app starts in the phone-sized window.
  int width = context_.window ? context_.window->width() : 0;
  return WindowShape::idiomForWidth(width > 0 ? width : WindowShape::kTabletMinWidth - 1);
}

}  // namespace platform::gtk
