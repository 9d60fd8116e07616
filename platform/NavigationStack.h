#pragma once

#include <cstddef>
#include <memory>

namespace platform {

class NavigationBar;
class ViewController;

// The window's navigation stack. It owns its screens: a screen lives from its
// push until it leaves the stack.
class NavigationStack {
 public:
  virtual ~NavigationStack() = default;

  // The first screen, before the window is shown.
  virtual void setRootViewController(std::unique_ptr<ViewController> root) = 0;
  virtual void pushViewController(std::unique_ptr<ViewController> screen, bool animated) = 0;
  // Drops every screen above the root at once.
  virtual void popToRootViewControllerAnimated(bool animated) = 0;

  virtual ViewController* topViewController() = 0;
  virtual std::size_t count() const = 0;
  virtual NavigationBar& navigationBar() = 0;
};

}  // namespace platform
