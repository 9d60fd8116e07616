#include "platform/gtk/ShellLaunchSteps.h"

#include "platform/Window.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/desktop/ReceiverMode.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/trace/AppLines.h"

namespace platform::gtk {

ShellLaunchSteps::ShellLaunchSteps(GtkPlatform& platform, const ReceiverMode& receiver,
                                   std::function<void()> watchWindow,
                                   std::optional<std::pair<int, int>> windowSize)
    : platform_(platform),
      receiver_(receiver),
      watchWindow_(std::move(watchWindow)),
      windowSize_(windowSize) {}

void ShellLaunchSteps::windowMade(Window& /*window*/) {
  if (windowSize_ && platform_.context().window) {
    platform_.context().window->setInitialSize(windowSize_->first, windowSize_->second);
  }
}

void ShellLaunchSteps::showWindow(Window& window) {
  watchWindow_();
  // Started by the autostart entry: the launch as always, but no window.
  if (!receiver_.receiving()) {
    window.makeKeyAndVisible();
  }
}

void ShellLaunchSteps::becomeActive() {}

void ShellLaunchSteps::answered(AppEntries::Answer callback, bool answer) {
  platform_.trace().line(trace::answer(callback, answer));
}

}  // namespace platform::gtk
