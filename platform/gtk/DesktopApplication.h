#pragma once

#include <functional>

#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/HandOffGate.h"
#include "platform/NotificationCenter.h"
#include "platform/gtk/desktop/LifecycleTracker.h"
#include "platform/gtk/desktop/SystemHandler.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// The running application on the desktop: its state follows the window, and
// each change reaches the delegate and the notification centre in the order
// the app expects.
class DesktopApplication final : public Application {
 public:
  DesktopApplication(TraceSink& trace, NotificationCenter& notifications,
                     const SystemHandler& handler);

  // Non-owning; set once the app exists, cleared before it goes.
  void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
  // Asked to register for remote notifications (the push service's seam).
  void setRegistrationHandler(std::function<void()> handler) { register_ = std::move(handler); }
  // The app asked to end with a status.
  void setExitHandler(std::function<void(int)> handler) { exit_ = std::move(handler); }
  // Told of each lifecycle callback once the delegate has had it.
  void setLifecycleListener(std::function<void(LifecycleEvent)> listener) {
    lifecycleListener_ = std::move(listener);
  }

  ApplicationState applicationState() const override;
  void setStatusBarStyle(StatusBarStyle style) override;
  void registerUserNotificationSettings(unsigned types) override;
  void registerForRemoteNotifications() override;
  void registerForRemoteNotificationTypes(unsigned types) override;
  // Hands the address to the system's handler only for a navigation the
  // reader started (HandOffGate); anything else is refused, with a debug
  // line saying why.
  void openURL(const Url& url, const NavigationAction& action) override;
  void exit(int status) override;

  void windowFactsChanged(LifecycleTracker::WindowFacts facts);

 private:
  TraceSink& trace_;
  NotificationCenter& notifications_;
  const SystemHandler& handler_;
  ApplicationDelegate* delegate_ = nullptr;
  LifecycleTracker lifecycle_;
  HandOffGate handOffs_;
  std::function<void()> register_;
  std::function<void(int)> exit_;
  std::function<void(LifecycleEvent)> lifecycleListener_;
};

}  // namespace platform::gtk
