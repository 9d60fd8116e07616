#pragma once

#include "platform/Storyboard.h"

namespace platform::sim {

class SimWorld;

// The layout of the "Main" storyboard. Each scene made gets the next screen
// number and writes `screen N home|article`.
class SimStoryboard : public Storyboard {
 public:
  explicit SimStoryboard(SimWorld& world) : world_(world) {}

  std::unique_ptr<Window> instantiateWindow() override;
  // "Home" or "Article"; an empty set of views for any other identifier.
  SceneViews instantiateScene(std::string_view identifier) override;

 private:
  SimWorld& world_;
};

}  // namespace platform::sim
