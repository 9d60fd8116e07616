#pragma once

#include <optional>

#include "platform/NavigationBar.h"

namespace platform::sim {

// Keeps what the screens set; none of it is an effect the trace shows.
class SimNavigationBar : public NavigationBar {
 public:
  void setTranslucent(bool translucent) override { translucent_ = translucent; }
  void setBackgroundImage(std::optional<Image> image, BarMetrics /*metrics*/) override {
    backgroundImage_ = std::move(image);
  }
  void setTintColor(Color color) override { tintColor_ = color; }

  bool translucent() const { return translucent_; }
  const std::optional<Image>& backgroundImage() const { return backgroundImage_; }
  Color tintColor() const { return tintColor_; }

 private:
  bool translucent_ = true;
  std::optional<Image> backgroundImage_;
  Color tintColor_;
};

}  // namespace platform::sim
