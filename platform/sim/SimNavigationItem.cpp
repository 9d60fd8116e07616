#include "platform/sim/SimNavigationItem.h"

#include <string>

#include "platform/sim/SimBarButtonItem.h"
#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

void SimNavigationItem::setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
  left_ = std::move(items);
  describe(trace::BarSide::Left, left_);
}

void SimNavigationItem::setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) {
  right_ = std::move(items);
  describe(trace::BarSide::Right, right_);
}

void SimNavigationItem::describe(trace::BarSide side,
                                 const std::vector<std::unique_ptr<BarButtonItem>>& items) {
  if (!screen_) {
    return;
  }
  std::vector<std::string> words;
  for (const auto& item : items) {
    if (auto* simItem = dynamic_cast<const SimBarButtonItem*>(item.get())) {
      words.push_back(simItem->describe());
    } else {
      words.emplace_back(trace::barItemWord(trace::BarItemKind::Item));
    }
  }
  world_.write(trace::barItems(side, *screen_, words));
}

}  // namespace platform::sim
