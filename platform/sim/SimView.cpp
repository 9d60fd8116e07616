#include "platform/sim/SimView.h"

#include "platform/sim/SimButton.h"
#include "platform/sim/SimWorld.h"

namespace platform::sim {

Rect SimView::bounds() const {
  if (world_ != nullptr) {
    return world_->rootBounds();
  }
  return {0, 0, frame_.width, frame_.height};
}

std::string SimView::describe() const {
  for (const auto& subview : subviews_) {
    if (auto* button = dynamic_cast<const SimButton*>(subview.get());
        button != nullptr && button->describe() == "logo") {
      return "logo";
    }
  }
  return "view";
}

}  // namespace platform::sim
