#include "platform/sim/SimShareSheet.h"

#include <string>

#include "platform/sim/SimView.h"
#include "platform/sim/SimWorld.h"
#include "platform/sim/TraceFormat.h"

namespace platform::sim {

void SimShareSheet::presentShareSheet(std::vector<ActivityItem> items,
                                      std::optional<PopoverAnchor> popover, bool /*animated*/) {
  std::optional<int> screen;
  if (popover) {
    if (auto* view = dynamic_cast<SimView*>(popover->sourceView)) {
      screen = view->screen();
    }
  }
  if (!screen) {
    screen = world_.topScreen();
  }
  std::string line = "share " + std::to_string(screen.value_or(0));
  for (const ActivityItem& item : items) {
    if (const auto* text = std::get_if<std::string>(&item)) {
      line += " " + quote(*text);
    } else {
      line += " " + quote(std::get<Url>(item).absoluteString());
    }
  }
  line += popover ? " anchored" : " plain";
  world_.write(std::move(line));
  lastItems_ = std::move(items);
  lastPopover_ = popover;
}

}  // namespace platform::sim
