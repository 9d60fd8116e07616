#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/NavigationStack.h"
#include "platform/ScreenStack.h"
#include "platform/ViewController.h"
#include "platform/sim/SimNavigationBar.h"

namespace platform::sim {

class SimWorld;

// The window's navigation stack. Writes `push N` and `pop N`; while the
// window is shown, the screen that comes to the top appears (its view loads
// the first time, then viewWillAppear and viewDidAppear). Screens that leave
// are destroyed once the call into the app that removed them has returned.
class SimNavigationStack : public NavigationStack, private ScreenStack::Steps {
 public:
  explicit SimNavigationStack(SimWorld& world) : world_(world) {}
  ~SimNavigationStack() override;
  SimNavigationStack(const SimNavigationStack&) = delete;
  SimNavigationStack& operator=(const SimNavigationStack&) = delete;

  void setRootViewController(std::unique_ptr<ViewController> root) override;
  void pushViewController(std::unique_ptr<ViewController> screen, bool animated) override;
  void popToRootViewControllerAnimated(bool animated) override;
  ViewController* topViewController() override;
  std::size_t count() const override { return stack_.count(); }
  NavigationBar& navigationBar() override { return bar_; }

  // The window is shown: the top screen appears.
  void show();
  bool isShown() const { return shown_; }
  // The navigation bar's back button: the top screen leaves. False when the
  // root is the only screen.
  bool popOne();

  std::optional<int> topScreen() const;
  std::vector<ViewController*> screens() const;
  SimNavigationBar& simNavigationBar() { return bar_; }

  // The number of the screen whose root view the layout made.
  static std::optional<int> screenOf(ViewController& screen);

 private:
  // The stack's steps: the order is the shared one of ScreenStack.
  bool shown() const override { return shown_; }
  void joined(ViewController& screen) override;
  void left(std::unique_ptr<ViewController> screen) override;
  void willLoad(ViewController& screen) override;
  void doneAppearing(ViewController& screen) override;

  SimWorld& world_;
  SimNavigationBar bar_;
  // Article screens above the home screen: at most the build's setting.
  ScreenStack stack_{*this, fjordpost::settings::maxArticleScreens};
  bool shown_ = false;
  // The screen appearing before this one began to, while appearances nest.
  std::vector<std::optional<int>> appearing_;
};

}  // namespace platform::sim
