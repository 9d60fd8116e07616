#include "platform/gtk/AppResources.h"

extern "C" void fjordpost_register_resource(void);

namespace platform::gtk {

void registerAppResources() {
  static const bool registered = [] {
    fjordpost_register_resource();
    return true;
  }();
  (void)registered;
}

}  // namespace platform::gtk
