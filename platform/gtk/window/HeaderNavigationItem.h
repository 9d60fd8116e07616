#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/NavigationItem.h"
#include "platform/gtk/tracing/TraceSink.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {

class BarItem;
class Spinner;

// What a screen shows in the header bar. The window redraws the bar from it
// whenever it changes while the screen is at the top.
class HeaderNavigationItem final : public NavigationItem {
 public:
  HeaderNavigationItem(TraceSink& trace, int screen);
  ~HeaderNavigationItem() override;

  void setLeftBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) override;
  void setRightBarButtonItems(std::vector<std::unique_ptr<BarButtonItem>> items) override;
  void setBackBarButtonItem(std::unique_ptr<BarButtonItem> item) override;
  void setTitleView(ActivityIndicator* view) override;

  const std::vector<std::unique_ptr<BarButtonItem>>& leftItems() const { return left_; }
  const std::vector<std::unique_ptr<BarButtonItem>>& rightItems() const { return right_; }
  BarItem* backItem() const;
  Spinner* titleView() const { return titleView_; }

  // Set by the window while the screen is on the stack.
  void setChangeHandler(std::function<void()> handler) { changed_ = std::move(handler); }

 private:
  void traceItems(trace::BarSide side, const std::vector<std::unique_ptr<BarButtonItem>>& items);
  void notify();

  TraceSink& trace_;
  int screen_;
  std::vector<std::unique_ptr<BarButtonItem>> left_;
  std::vector<std::unique_ptr<BarButtonItem>> right_;
  std::unique_ptr<BarButtonItem> back_;
  Spinner* titleView_ = nullptr;
  std::function<void()> changed_;
};

}  // namespace platform::gtk
