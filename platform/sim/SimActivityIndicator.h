#pragma once

#include <optional>

#include "platform/ActivityIndicator.h"

namespace platform::sim {

class SimWorld;

// Writes `spinner N on|off` when its turning changes, never for a repeat.
class SimActivityIndicator : public ActivityIndicator {
 public:
  SimActivityIndicator(SimWorld& world, std::optional<int> screen)
      : world_(world), screen_(screen) {}

  void setFrame(Rect frame) override { frame_ = frame; }
  void setStyle(ActivityIndicatorStyle style) override { style_ = style; }
  void setHidesWhenStopped(bool hides) override { hidesWhenStopped_ = hides; }
  void startAnimating() override { setAnimating(true); }
  void stopAnimating() override { setAnimating(false); }
  bool isAnimating() const override { return animating_; }

 private:
  void setAnimating(bool animating);

  SimWorld& world_;
  std::optional<int> screen_;
  Rect frame_;
  ActivityIndicatorStyle style_ = ActivityIndicatorStyle::WhiteLarge;
  bool hidesWhenStopped_ = true;
  bool animating_ = false;
};

}  // namespace platform::sim
