#include "platform/gtk/engine/AppHeaderScope.h"

#include "screens/Shared.h"

namespace platform::gtk {

bool keepsAppHeader(std::string_view appHost, std::string_view host) {
  // The core's own rule for host names and for the family's sites, so that
  // a host is the paper's to the shell exactly when it is to the screens.
  const auto target = fjordpost::Shared::comparableHost(host);
  if (!target) {
    return false;
  }
  if (target == fjordpost::Shared::comparableHost(appHost)) {
    return true;
  }
  return fjordpost::Shared::isSiteHost(*target);
}

}  // namespace platform::gtk
