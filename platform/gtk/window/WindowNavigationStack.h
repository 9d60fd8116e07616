#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/NavigationStack.h"
#include "platform/ScreenStack.h"
#include "platform/gtk/tracing/TraceSink.h"
#include "platform/gtk/window/HeaderNavigationBar.h"

namespace platform::gtk {

class SceneView;

// The header bar's parts and the place where the top screen is shown.
struct StackWidgets {
  GtkWidget* headerBar = nullptr;
  GtkWidget* backButton = nullptr;
  GtkWidget* leftItems = nullptr;
  GtkWidget* titleSlot = nullptr;
  GtkWidget* rightItems = nullptr;
  GtkWidget* screenSlot = nullptr;
};

// The window's navigation stack: the top screen fills the window under a
// header bar that shows its navigation item. Screens below the top are taken
// out of the window, so their web views cost nothing to draw.
//
// A screen that leaves the stack is destroyed on the next turn of the main
// loop, not at once: it may be leaving from inside one of its own callbacks
// (a link on an article that returns to the front page).
class WindowNavigationStack final : public NavigationStack, private ScreenStack::Steps {
 public:
  WindowNavigationStack(StackWidgets widgets, TraceSink& trace);
  ~WindowNavigationStack() override;
  WindowNavigationStack(const WindowNavigationStack&) = delete;
  WindowNavigationStack& operator=(const WindowNavigationStack&) = delete;

  void setRootViewController(std::unique_ptr<ViewController> root) override;
  void pushViewController(std::unique_ptr<ViewController> screen, bool animated) override;
  void popToRootViewControllerAnimated(bool animated) override;
  ViewController* topViewController() override;
  std::size_t count() const override { return stack_.count(); }
  NavigationBar& navigationBar() override { return bar_; }

  // The window is shown: the top screen appears.
  void makeVisible();
  // The header bar's back button: the top screen leaves.
  void popTopViewController(bool animated);
  // The system runs short of memory: every screen hears of it.
  void memoryWarning();

  SceneView* topScene() const;
  GtkWidget* backButton() const { return widgets_.backButton; }
  GtkWidget* headerBar() const { return widgets_.headerBar; }
  static int screenNumber(ViewController& screen);

 private:
  // The stack's steps: the order is the shared one of ScreenStack.
  bool shown() const override { return visible_; }
  void joined(ViewController& screen) override;
  void left(std::unique_ptr<ViewController> screen) override;
  void placeOnTop(ViewController& screen) override;

  void refreshHeader();
  static gboolean destroyLeaving(gpointer self);
  static void onBackClicked(GtkButton*, gpointer self);

  StackWidgets widgets_;
  TraceSink& trace_;
  HeaderNavigationBar bar_;
  // Article screens above the home screen: at most the build's setting.
  ScreenStack stack_{*this, fjordpost::settings::maxArticleScreens};
  std::vector<std::unique_ptr<ViewController>> leaving_;
  guint leavingSource_ = 0;
  bool visible_ = false;
};

}  // namespace platform::gtk
