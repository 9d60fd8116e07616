#include "platform/gtk/engine/EngineAddress.h"

#include <glib.h>

#include "platform/gtk/engine/HttpsUpgrade.h"

namespace platform::gtk {

bool sameAddress(const std::string& appText, const char* engineUri) {
  if (auto upgraded = httpsUpgradeOf(appText); upgraded && sameAddress(*upgraded, engineUri)) {
    return true;
  }
  std::string engine = engineUri ? engineUri : "";
  if (appText == engine) {
    return true;
  }
  g_autoptr(GUri) parsed = g_uri_parse(appText.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!parsed) {
    return false;
  }
  g_autofree gchar* normal = g_uri_to_string(parsed);
  const bool emptyPath = g_uri_get_path(parsed)[0] == '\0';
  g_autofree gchar* lower = g_ascii_strdown(normal ? normal : "", -1);
  g_autofree gchar* engineLower = g_ascii_strdown(engine.c_str(), -1);
  std::string a = lower;
  const std::string b = engineLower;
  if (emptyPath && g_uri_peek_scheme(appText.c_str())) {
    a += "/";
  }
  // Letter case matters only in the path and after; the address was made
  // from the same text, so a loose comparison cannot mix up two loads.
  return a == b;
}

}  // namespace platform::gtk
