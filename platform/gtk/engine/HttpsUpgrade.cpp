#include "platform/gtk/engine/HttpsUpgrade.h"

#include <glib.h>

#include "fjordpost/Settings.h"

namespace platform::gtk {

std::optional<std::string> httpsUpgradeOf(std::string_view address) {
  const std::string text(address);
  g_autoptr(GUri) uri = g_uri_parse(text.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri || g_ascii_strcasecmp(g_uri_get_scheme(uri), "http") != 0 || g_uri_get_userinfo(uri)) {
    return std::nullopt;
  }
  const char* host = g_uri_get_host(uri);
  const std::string siteHost(fjordpost::settings::siteWebHost);
  const int port = g_uri_get_port(uri);
  if (!host || g_ascii_strcasecmp(host, siteHost.c_str()) != 0 || (port != -1 && port != 80)) {
    return std::nullopt;
  }
  // Only the scheme changes (and the standard port, which is http's): the
  // rest of the address stays as it was written.
  const std::size_t colon = text.find(':');
  std::string upgraded = "https" + text.substr(colon);
  if (port == 80) {
    g_autoptr(GUri) secure =
        g_uri_build(G_URI_FLAGS_NONE, "https", nullptr, host, -1, g_uri_get_path(uri),
                    g_uri_get_query(uri), g_uri_get_fragment(uri));
    g_autofree gchar* written = g_uri_to_string(secure);
    upgraded = written;
  }
  return upgraded;
}

}  // namespace platform::gtk
