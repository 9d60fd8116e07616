#pragma once

#include <memory>
#include <vector>

#include "platform/BarButtonItem.h"

namespace platform {

class ActivityIndicator;

// What a screen shows in the navigation bar while it is at the top of the
// stack, and (through its back item) while a screen above it is.
class NavigationItem {
 public:
  virtual ~NavigationItem() = default;
  // The item owns its bar items; setting a list drops the previous one. The
  // first item stands at the bar's edge.
  virtual void setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) = 0;
  virtual void setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) = 0;
  virtual void setBackBarButtonItem(std::unique_ptr<BarButtonItem> item) = 0;
  // Non-owning: the screen owns its spinner. nullptr removes it.
  virtual void setTitleView(ActivityIndicator* view) = 0;
};

}  // namespace platform
