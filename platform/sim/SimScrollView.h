#pragma once

#include <optional>

#include "platform/ScrollView.h"

namespace platform::sim {

class SimRefreshControl;
class SimWorld;

// The scroll view of a simulated web view.
class SimScrollView : public ScrollView {
 public:
  SimScrollView(SimWorld& world, std::optional<int> screen) : world_(world), screen_(screen) {}
  SimScrollView(const SimScrollView&) = delete;
  SimScrollView& operator=(const SimScrollView&) = delete;

  // Writes `scroll N top` for the offset (0, 0).
  void setContentOffset(Point offset, bool animated) override;
  void setDecelerationRate(DecelerationRate rate) override { rate_ = rate; }
  void addRefreshControl(RefreshControl& control) override;
  void setDelegate(ScrollViewDelegate* delegate) override { delegate_ = delegate; }

  Point contentOffset() const { return offset_; }
  RefreshControl* refreshControl() const { return refreshControl_; }
  ScrollViewDelegate* delegate() const { return delegate_; }
  DecelerationRate decelerationRate() const { return rate_; }

 private:
  SimWorld& world_;
  std::optional<int> screen_;
  Point offset_;
  DecelerationRate rate_ = DecelerationRate::Fast;
  RefreshControl* refreshControl_ = nullptr;
  ScrollViewDelegate* delegate_ = nullptr;
};

}  // namespace platform::sim
