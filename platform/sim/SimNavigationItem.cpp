#include "platform/sim/SimNavigationItem.h"

#include <string>

#include "platform/sim/SimBarButtonItem.h"
#include "platform/sim/SimWorld.h"

namespace platform::sim {

void SimNavigationItem::setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
  left_ = std::move(items);
  describe("left", left_);
}

void SimNavigationItem::setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
  right_ = std::move(items);
  describe("right", right_);
}

void SimNavigationItem::describe(const char* side,
                                 const std::vector<std::unique_ptr<BarButtonItem>>& items) {
  if (!screen_) {
    return;
  }
  std::string line = std::string(side) + " " + std::to_string(*screen_);
  for (const auto& item : items) {
    line += " ";
    if (auto* simItem = dynamic_cast<const SimBarButtonItem*>(item.get())) {
      line += simItem->describe();
    } else {
      line += "item";
    }
  }
  world_.write(std::move(line));
}

}  // namespace platform::sim
