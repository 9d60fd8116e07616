#pragma once

#include <memory>

#include "platform/Geometry.h"

namespace platform {

class Button;

// A plain view: a screen's root view, or a container made in code.
class View {
 public:
  virtual ~View() = default;
  virtual Rect bounds() const = 0;
  // The view owns its subviews.
  virtual void addSubview(std::unique_ptr<Button> button) = 0;
};

}  // namespace platform
