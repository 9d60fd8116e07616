#pragma once

#include <optional>
#include <string>

#include "platform/UrlRequest.h"

namespace platform::gtk {

// The app's last load, when it was of a plain-http page of the paper's that
// went to the engine as https (HttpsUpgrade.h): the page, reloaded or
// stepped back to, goes by the plain-http address the app wrote, in the
// trace and to the screen's policy.
class UpgradedLoad {
 public:
  // The app asks the view for a request: remembered when it is upgraded.
  void appLoads(const UrlRequest& request);
  // A page's own link or form leads elsewhere.
  void pageLeft() { address_.reset(); }
  // The engine's address as the app asked for it.
  std::string asAsked(const char* engineUri) const;

 private:
  std::optional<std::string> address_;
};

}  // namespace platform::gtk
