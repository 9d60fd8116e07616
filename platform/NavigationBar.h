#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "platform/Image.h"

namespace platform {

enum class BarMetrics : int {
  Default = 0,
};

class NavigationBar {
 public:
  virtual ~NavigationBar() = default;
  virtual void setTranslucent(bool translucent) = 0;
  virtual void setBackgroundImage(std::optional<Image> image, BarMetrics metrics) = 0;
  virtual void setTintColor(Color color) = 0;
};

}  // namespace platform
