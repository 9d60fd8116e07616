#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/AppEntries.h"

namespace platform::gtk {

class GtkPlatform;
class ReceiverMode;

// The app's launch and entries as the Linux shell takes them its own way:
// the launch's window starts at the size asked for, is watched for its
// closing and shows unless the app was started in the background as a
// receiver; the app becomes active when the desktop focuses the window, as
// the window's facts report, so nothing is done for it here; the delegate's
// answers go to the trace.
//
// The shell owns it for as long as the app lives; the platform and the
// receiver outlive it.
class ShellLaunchSteps final : public AppEntries::Host {
 public:
  ShellLaunchSteps(GtkPlatform& platform, const ReceiverMode& receiver,
                   std::function<void()> watchWindow,
                   std::optional<std::pair<int, int>> windowSize);

  void windowMade(Window& window) override;
  void showWindow(Window& window) override;
  void becomeActive() override;
  void answered(AppEntries::Answer callback, bool answer) override;

 private:
  GtkPlatform& platform_;
  const ReceiverMode& receiver_;
  std::function<void()> watchWindow_;
  std::optional<std::pair<int, int>> windowSize_;
};

}  // namespace platform::gtk
