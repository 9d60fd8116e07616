#pragma once

#include "platform/Window.h"
#include "platform/sim/SimNavigationStack.h"

namespace platform::sim {

class SimWorld;

// The application window; its root screen is a navigation stack.
class SimWindow : public Window {
 public:
  explicit SimWindow(SimWorld& world);

  NavigationStack& rootViewController() override { return stack_; }
  void makeKeyAndVisible() override { stack_.show(); }

  SimNavigationStack& stack() { return stack_; }

 private:
  SimNavigationStack stack_;
};

}  // namespace platform::sim
