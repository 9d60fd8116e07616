#pragma once

#include <optional>
#include <string>

#include "platform/ViewController.h"

namespace platform {

class AnalyticsTracker;

// The analytics client's screen base: each time the screen has appeared and
// has a name, the default tracker sends one screen view under that name.
class TrackedScreen : public ViewController {
 public:
  explicit TrackedScreen(AnalyticsTracker& analytics) : analytics_(analytics) {}

  const std::optional<std::string>& analyticsScreenName() const { return analyticsScreenName_; }
  void setAnalyticsScreenName(std::optional<std::string> name) {
    analyticsScreenName_ = std::move(name);
  }

  void viewDidAppear(bool animated) override;

 private:
  AnalyticsTracker& analytics_;
  std::optional<std::string> analyticsScreenName_;
};

}  // namespace platform
