#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Url.h"

namespace platform {

class BarButtonItem;
class View;

// A thing to share: a text or an address.
using ActivityItem = std::variant<std::string, Url>;

// Where the sheet's popover points on a tablet. Both may be absent.
struct PopoverAnchor {
  BarButtonItem* barButtonItem = nullptr;
  View* sourceView = nullptr;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // No application activities of the app's own; no completion.
  virtual void presentShareSheet(std::vector<ActivityItem> items,
                                 std::optional<PopoverAnchor> popover, bool animated) = 0;
};

}  // namespace platform
