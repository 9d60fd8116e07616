#pragma once

#include <optional>
#include <vector>

#include "platform/ShareSheet.h"

namespace platform::sim {

class SimWorld;

// Writes `share N "ITEM" ... anchored|plain`: the items in order, and
// whether the popover was anchored. N is the anchor view's screen, else the
// screen at the top of the stack, which presents the sheet.
class SimShareSheet : public ShareSheet {
 public:
  explicit SimShareSheet(SimWorld& world) : world_(world) {}
  void presentShareSheet(std::vector<ActivityItem> items, std::optional<PopoverAnchor> popover,
                         bool animated) override;

  const std::vector<ActivityItem>& lastItems() const { return lastItems_; }
  const std::optional<PopoverAnchor>& lastPopover() const { return lastPopover_; }

 private:
  SimWorld& world_;
  std::vector<ActivityItem> lastItems_;
  std::optional<PopoverAnchor> lastPopover_;
};

}  // namespace platform::sim
