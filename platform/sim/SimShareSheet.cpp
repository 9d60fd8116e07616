#include "platform/sim/SimShareSheet.h"

#include <string>

#include "platform/sim/SimView.h"
#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"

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
  std::vector<std::string> shown;
  for (const ActivityItem& item : items) {
    if (const auto* text = std::get_if<std::string>(&item)) {
      shown.push_back(*text);
    } else {
      shown.push_back(std::get<Url>(item).absoluteString());
    }
  }
  world_.write(trace::share(screen.value_or(0), shown, popover.has_value()));
  lastItems_ = std::move(items);
  lastPopover_ = popover;
}

}  // namespace platform::sim
