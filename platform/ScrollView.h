#pragma once

#include "platform/Geometry.h"

namespace platform {

class RefreshControl;

enum class DecelerationRate {
  Normal,
  Fast,
};

// The screens declare themselves scroll-view delegates but answer none of
// its callbacks, so the interface is empty.
class ScrollViewDelegate {
 protected:
  ~ScrollViewDelegate() = default;
};

// The scroll view of a web view.
class ScrollView {
 public:
  virtual ~ScrollView() = default;
  virtual void setContentOffset(Point offset, bool animated) = 0;
  virtual void setDecelerationRate(DecelerationRate rate) = 0;
  // Non-owning: the screen owns the control and outlives its web views'
  // use of it (the control is dropped with the screen).
  virtual void addRefreshControl(RefreshControl& control) = 0;
  // Non-owning; nullptr removes it.
  virtual void setDelegate(ScrollViewDelegate* delegate) = 0;
};

}  // namespace platform
