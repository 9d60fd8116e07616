#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/View.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

class SimWorld;

// A screen's root view, whose bounds follow the window (size and
// orientation), or a plain container with a fixed frame.
class SimView : public View {
 public:
  // The root view of that screen.
  SimView(SimWorld& world, int screen) : world_(&world), screen_(screen) {}
  // A container made in code.
  SimView(std::optional<int> screen, Rect frame) : screen_(screen), frame_(frame) {}

  Rect bounds() const override;
  void addSubview(std::unique_ptr<Button> button) override {
    subviews_.push_back(std::move(button));
  }

  std::optional<int> screen() const { return screen_; }
  const std::vector<std::unique_ptr<Button>>& subviews() const { return subviews_; }
  // The logo for a view holding the logo button, else a view; and the
  // trace's word for it.
  trace::BarItemKind kind() const;
  std::string describe() const;

 private:
  SimWorld* world_ = nullptr;
  std::optional<int> screen_;
  Rect frame_;
  std::vector<std::unique_ptr<Button>> subviews_;
};

}  // namespace platform::sim
