#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/NavigationItem.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

class SimWorld;

// Writes `left N ...` / `right N ...` with each item described, edge first.
class SimNavigationItem : public NavigationItem {
 public:
  SimNavigationItem(SimWorld& world, std::optional<int> screen) : world_(world), screen_(screen) {}

  void setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) override;
  void setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) override;
  void setBackBarButtonItem(std::unique_ptr<BarButtonItem> item) override {
    back_ = std::move(item);
  }
  void setTitleView(ActivityIndicator* view) override { titleView_ = view; }

  const std::vector<std::unique_ptr<BarButtonItem>>& leftItems() const { return left_; }
  const std::vector<std::unique_ptr<BarButtonItem>>& rightItems() const { return right_; }
  BarButtonItem* backItem() const { return back_.get(); }
  ActivityIndicator* titleView() const { return titleView_; }

 private:
  void describe(trace::BarSide side, const std::vector<std::unique_ptr<BarButtonItem>>& items);

  SimWorld& world_;
  std::optional<int> screen_;
  std::vector<std::unique_ptr<BarButtonItem>> left_;
  std::vector<std::unique_ptr<BarButtonItem>> right_;
  std::unique_ptr<BarButtonItem> back_;
  ActivityIndicator* titleView_ = nullptr;
};

}  // namespace platform::sim
