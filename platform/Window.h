#pragma once

namespace platform {

class NavigationStack;

// The application window; its root screen is a navigation stack.
class Window {
 public:
  virtual ~Window() = default;
  virtual NavigationStack& rootViewController() = 0;
  // Shows the window; the screen at the top of the stack appears.
  virtual void makeKeyAndVisible() = 0;
};

}  // namespace platform
