#pragma once

#include <optional>
#include <string>

#include "platform/RefreshControl.h"
#include "platform/sim/SimControlTargets.h"

namespace platform::sim {

class SimWorld;

class SimRefreshControl : public RefreshControl {
 public:
  SimRefreshControl(SimWorld& world, std::optional<int> screen);
  ~SimRefreshControl() override;
  SimRefreshControl(const SimRefreshControl&) = delete;
  SimRefreshControl& operator=(const SimRefreshControl&) = delete;

  void addTarget(ActionTarget& target, Action action, ControlEvent event) override {
    targets_.add(target, action, event);
  }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool isEnabled() const override { return enabled_; }
  void setAttributedTitle(std::string title) override { title_ = std::move(title); }
  void endRefreshing() override;
  bool isRefreshing() const override { return refreshing_; }

  // The driver: the reader pulls the page down. False while the control is
  // in no scroll view, where nobody can pull it.
  bool pull();
  void setInScrollView(bool inScrollView) { inScrollView_ = inScrollView; }
  const std::string& title() const { return title_; }

 private:
  SimWorld& world_;
  std::optional<int> screen_;
  SimControlTargets targets_;
  bool enabled_ = true;
  bool refreshing_ = false;
  bool inScrollView_ = false;
  std::string title_;
};

}  // namespace platform::sim
