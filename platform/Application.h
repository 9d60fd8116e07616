#pragma once

#include "platform/NavigationAction.h"
#include "platform/Url.h"

namespace platform {

enum class ApplicationState : int {
  Active = 0,
  Inactive = 1,
  Background = 2,
};

// The callbacks that move the app between its states, as its delegate hears
// them.
enum class LifecycleEvent {
  WillResignActive,
  DidEnterBackground,
  WillEnterForeground,
  DidBecomeActive,
};

enum class StatusBarStyle : int {
  Default = 0,
  LightContent = 1,
};

// Notification types, combined as bits.
enum NotificationType : unsigned {
  NotificationTypeBadge = 1,
  NotificationTypeSound = 2,
  NotificationTypeAlert = 4,
};

// The running application as the platform reports it.
class Application {
 public:
  virtual ~Application() = default;
  virtual ApplicationState applicationState() const = 0;
  virtual void setStatusBarStyle(StatusBarStyle style) = 0;

  // Systems from 8.0 on: the settings (no categories), then the registration.
  virtual void registerUserNotificationSettings(unsigned types) = 0;
  virtual void registerForRemoteNotifications() = 0;
  // Older systems.
  virtual void registerForRemoteNotificationTypes(unsigned types) = 0;

  // Asks for an address to go to the system's handler for its scheme, for
  // the navigation a web view asked its delegate about (the action it was
  // given). Both platforms keep one rule (decideHandOff, HandOffGate): only
  // mail, telephone and message addresses leave, only for a link or form
  // the reader used with the engine's gesture, not from a frame inside the
  // page, not after a redirect, and one address per press of the reader's.
  // Anything else is refused without a word to the app (the platform may
  // log why).
  virtual void openURL(const Url& url, const NavigationAction& action) = 0;
  // Ends the app with that status.
  virtual void exit(int status) = 0;
};

}  // namespace platform
