#include "platform/sim/SimApplication.h"

#include <string>

#include "platform/sim/SimWorld.h"
#include "platform/trace/AppLines.h"

namespace platform::sim {

void SimApplication::setStatusBarStyle(StatusBarStyle style) {
  statusBarStyle_ = style;
  world_.write(trace::statusbar(style));
}

void SimApplication::registerUserNotificationSettings(unsigned types) {
  world_.write(trace::registerSettings(types));
}

void SimApplication::registerForRemoteNotifications() { world_.write(trace::registerRemote()); }

void SimApplication::registerForRemoteNotificationTypes(unsigned types) {
  world_.write(trace::registerTypes(types));
}

void SimApplication::openURL(const Url& url, const NavigationAction& action) {
  if (handOffs_.consider(url, action) != HandOff::Allowed) {
    return;
  }
  world_.write(trace::external(url.absoluteString()));
}

void SimApplication::exit(int status) {
  exitStatus_ = status;
  world_.write(trace::exit(status));
}

void SimApplication::resignActive() {
  if (delegate_ != nullptr) {
    delegate_->applicationWillResignActive(*this);
    heard(LifecycleEvent::WillResignActive);
  }
  state_ = ApplicationState::Inactive;
}

void SimApplication::enterBackground() {
  if (state_ == ApplicationState::Background) {
    return;
  }
  if (state_ == ApplicationState::Active && delegate_ != nullptr) {
    delegate_->applicationWillResignActive(*this);
    heard(LifecycleEvent::WillResignActive);
  }
  state_ = ApplicationState::Background;
  if (delegate_ != nullptr) {
    delegate_->applicationDidEnterBackground(*this);
    heard(LifecycleEvent::DidEnterBackground);
  }
  notifications_.postNotification(NotificationName::ApplicationDidEnterBackground);
}

void SimApplication::enterForeground() {
  if (state_ == ApplicationState::Background && delegate_ != nullptr) {
    delegate_->applicationWillEnterForeground(*this);
    heard(LifecycleEvent::WillEnterForeground);
  }
  becomeActive();
}

void SimApplication::becomeActive() {
  state_ = ApplicationState::Active;
  if (delegate_ != nullptr) {
    delegate_->applicationDidBecomeActive(*this);
    heard(LifecycleEvent::DidBecomeActive);
  }
  notifications_.postNotification(NotificationName::ApplicationDidBecomeActive);
}

void SimApplication::heard(LifecycleEvent event) {
  if (lifecycleListener_) {
    lifecycleListener_(event);
  }
}

void SimApplication::terminate() {
  if (delegate_ != nullptr) {
    delegate_->applicationWillTerminate(*this);
  }
}

}  // namespace platform::sim
