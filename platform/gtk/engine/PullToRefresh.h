#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/RefreshControl.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// Pull-to-refresh. The page's web view reports the reader's pull (a drag
// down at the top of the page, on a touch screen or touchpad) and the window
// reports F5 and Ctrl+R; either sends the value-changed action.
class PullToRefresh final : public RefreshControl {
 public:
  PullToRefresh(TraceSink& trace, int screen);

  void addTarget(ActionTarget& target, Action action, ControlEvent event) override;
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool isEnabled() const override { return enabled_; }

  void setAttributedTitle(std::string title) override { title_ = std::move(title); }
  void endRefreshing() override;
  bool isRefreshing() const override { return refreshing_; }

  // The reader asked for a refresh. Ignored while one is under way.
  void pull();
  const std::string& title() const { return title_; }

 private:
  TraceSink& trace_;
  int screen_;
  bool enabled_ = true;
  bool refreshing_ = false;
  std::string title_;
  std::vector<std::pair<ActionTarget*, Action>> targets_;
};

}  // namespace platform::gtk
