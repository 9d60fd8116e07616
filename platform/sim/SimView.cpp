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

trace::BarItemKind SimView::kind() const {
  for (const auto& subview : subviews_) {
    if (auto* button = dynamic_cast<const SimButton*>(subview.get());
        button != nullptr && button->kind() == trace::BarItemKind::Logo) {
      return trace::BarItemKind::Logo;
    }
  }
  return trace::BarItemKind::View;
}

std::string SimView::describe() const { return std::string(trace::barItemWord(kind())); }

}  // namespace platform::sim
