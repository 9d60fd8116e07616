#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::gtk {

// What the browser process already knows about a web view's page, kept in
// step by the engine's own notifications.
struct PageFacts {
  std::string userAgent;
  std::string uri;    // the committed address, "" before the first commit
  std::string title;  // the document's title, "" when it has none

  // The result the page would give for one of the scripts the app needs at
  // once (its user agent at launch, the address and title when sharing), so
  // that no script has to be waited for. Absent for any other script.
  std::optional<std::string> answer(std::string_view script) const;
};

}  // namespace platform::gtk
