#pragma once

namespace platform {

class NavigationItem;
class NavigationStack;
class View;

enum class InterfaceOrientation : int {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeRight = 3,
  LandscapeLeft = 4,
};

// A screen as the platform drives it. The app's screens implement it; the
// navigation stack owns them and calls these on the main thread.
class ViewController {
 public:
  virtual ~ViewController() = default;

  // Runs viewDidLoad the first time the view is needed.
  void loadViewIfNeeded() {
    if (!viewLoaded_) {
      viewLoaded_ = true;
      viewDidLoad();
    }
  }
  bool isViewLoaded() const { return viewLoaded_; }

  virtual void viewDidLoad() = 0;
  virtual void viewWillAppear(bool animated) = 0;
  virtual void viewDidAppear(bool animated) = 0;
  virtual void didReceiveMemoryWarning() = 0;
  virtual void willRotateToInterfaceOrientation(InterfaceOrientation orientation,
                                                double duration) = 0;

  virtual View& view() = 0;
  virtual NavigationItem& navigationItem() = 0;

  // Set by the stack while the screen is on it, nullptr otherwise.
  NavigationStack* navigationController() const { return navigationController_; }
  void setNavigationController(NavigationStack* stack) { navigationController_ = stack; }

 private:
  bool viewLoaded_ = false;
  NavigationStack* navigationController_ = nullptr;
};

}  // namespace platform
