#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The demo site's own certificate: a fresh key and a self-signed
// certificate for the demo's hosts, made in memory at each start, so no key
// is ever stored. Only the demo's network session trusts it, and only for
// those hosts.
class DemoCertificate {
 public:
  // nullptr-holding when GnuTLS cannot make one (the demo then has no https).
  static glib::GObjectPtr<GTlsCertificate> generate(const std::vector<std::string>& hosts);
};

}  // namespace platform::gtk
