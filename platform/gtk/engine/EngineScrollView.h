#pragma once

#include "platform/ScrollView.h"

namespace platform::gtk {

class EngineWebView;
class PullToRefresh;

// The scroll view of an engine web view: the page scrolls inside the engine,
// so offsets become scripts, and the pull-to-refresh control is fed by the
// web view's gestures.
class EngineScrollView final : public ScrollView {
 public:
  explicit EngineScrollView(EngineWebView& owner) : owner_(owner) {}

  void setContentOffset(Point offset, bool animated) override;
  // The desktop's own kinetic scrolling applies; there is one rate.
  void setDecelerationRate(DecelerationRate) override {}
  void addRefreshControl(RefreshControl& control) override;
  void setDelegate(ScrollViewDelegate* delegate) override { delegate_ = delegate; }

  PullToRefresh* refreshControl() const { return refreshControl_; }

 private:
  EngineWebView& owner_;
  PullToRefresh* refreshControl_ = nullptr;
  ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace platform::gtk
