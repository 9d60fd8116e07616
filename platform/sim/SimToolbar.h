#pragma once

#include <optional>

#include "platform/Toolbar.h"

namespace platform::sim {

class SimWorld;

class SimToolbar : public Toolbar {
 public:
  SimToolbar(SimWorld& world, std::optional<int> screen, Rect frame);
  ~SimToolbar() override;
  SimToolbar(const SimToolbar&) = delete;
  SimToolbar& operator=(const SimToolbar&) = delete;

  Rect frame() const override { return frame_; }
  // Writes `frame N X Y W H SECONDS` and moves the bar at once.
  void animateFrame(Rect frame, double duration) override;

  // The layout's resizing rule after a turn: the bar is as wide as the root
  // view.
  void followRootWidth(double width) { frame_.width = width; }

 private:
  SimWorld& world_;
  std::optional<int> screen_;
  Rect frame_;
};

}  // namespace platform::sim
