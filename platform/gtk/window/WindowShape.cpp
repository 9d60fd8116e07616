#include "platform/gtk/window/WindowShape.h"

#include <algorithm>

namespace platform::gtk {

UserInterfaceIdiom WindowShape::idiomForSize(int width, int height) {
  int shorter = std::min(width, height);
  return shorter < kTabletMinWidth ? UserInterfaceIdiom::Phone : UserInterfaceIdiom::Pad;
}

InterfaceOrientation WindowShape::orientationForSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    return InterfaceOrientation::Unknown;
  }
  return width > height ? InterfaceOrientation::LandscapeRight : InterfaceOrientation::Portrait;
}

bool WindowShape::isRotation(int oldWidth, int oldHeight, int newWidth, int newHeight) {
  InterfaceOrientation before = orientationForSize(oldWidth, oldHeight);
  InterfaceOrientation after = orientationForSize(newWidth, newHeight);
  return before != InterfaceOrientation::Unknown && after != InterfaceOrientation::Unknown &&
         before != after;
}

}  // namespace platform::gtk
