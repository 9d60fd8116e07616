#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "platform/Application.h"
#include "platform/ApplicationDelegate.h"
#include "platform/HandOffGate.h"
#include "platform/NotificationCenter.h"

namespace platform::sim {

class SimWorld;

// The running application: its state, the status bar, the push
// registration, the system's handler for addresses and the app's end. Its
// driver half moves the app through its states in the platform's order.
class SimApplication : public Application {
 public:
  SimApplication(SimWorld& world, NotificationCenter& notifications)
      : world_(world), notifications_(notifications) {}

  ApplicationState applicationState() const override { return state_; }
  void setStatusBarStyle(StatusBarStyle style) override;
  void registerUserNotificationSettings(unsigned types) override;
  void registerForRemoteNotifications() override;
  void registerForRemoteNotificationTypes(unsigned types) override;
  // Hands over only what the hand-off rule allows (HandOffGate), as the
  // Linux shell does; a refused address leaves no line.
  void openURL(const Url& url, const NavigationAction& action) override;
  void exit(int status) override;

  // The driver. The delegate is non-owning; nullptr detaches it.
  void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
  ApplicationDelegate* delegate() const { return delegate_; }
  void setState(ApplicationState state) { state_ = state; }
  // Hears each lifecycle callback after the delegate has had it.
  void setLifecycleListener(std::function<void(LifecycleEvent)> listener) {
    lifecycleListener_ = std::move(listener);
  }

  // Will resign active (an overlay, a call): the app stays in front.
  void resignActive();
  // Resigns active when it is, then enters the background.
  void enterBackground();
  // Will enter the foreground, then becomes active.
  void enterForeground();
  // Becomes active, as when an overlay goes away.
  void becomeActive();
  void terminate();

  std::optional<StatusBarStyle> statusBarStyle() const { return statusBarStyle_; }
  // The status the app ended with; absent while it runs.
  std::optional<int> exitStatus() const { return exitStatus_; }

 private:
  // The delegate had the callback: the listener hears of it.
  void heard(LifecycleEvent event);

  SimWorld& world_;
  NotificationCenter& notifications_;
  ApplicationDelegate* delegate_ = nullptr;
  std::function<void(LifecycleEvent)> lifecycleListener_;
  HandOffGate handOffs_;
  // Inactive while the app launches.
  ApplicationState state_ = ApplicationState::Inactive;
  std::optional<StatusBarStyle> statusBarStyle_;
  std::optional<int> exitStatus_;
};

}  // namespace platform::sim
