/*
 * Remembers the app's last load if its address was one to upgrade to https, and turns the engine's
 * address for that page back into plain http.
 */
#include "platform/gtk/engine/UpgradedLoad.h"

#include "platform/gtk/engine/EngineAddress.h"
#include "platform/gtk/engine/HttpsUpgrade.h"

namespace platform::gtk {

void UpgradedLoad::appLoads(const UrlRequest& request) {
  const std::string& text = request.url().absoluteString();
  address_ = httpsUpgradeOf(text) ? std::optional<std::string>(text) : std::nullopt;
}

std::string UpgradedLoad::asAsked(const char* engineUri) const {
  std::string address = engineUri ? engineUri : "";
  if (address_ && sameAddress(*address_, engineUri)) {
    // The colon in an https address is at index 5, so "http" plus the rest from there drops only
    // the "s".
    return "http" + address.substr(address.find(':'));
  }
  return address;
}

}  // namespace platform::gtk
