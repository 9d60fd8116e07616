#pragma once

#include "platform/Geometry.h"

namespace platform {

// The article screen's bar of history and share controls.
class Toolbar {
 public:
  virtual ~Toolbar() = default;
  virtual Rect frame() const = 0;
  // Moves the bar to the frame in a view animation of that many seconds.
  virtual void animateFrame(Rect frame, double duration) = 0;
};

}  // namespace platform
