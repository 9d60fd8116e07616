#pragma once

#include "platform/Url.h"

namespace platform {

enum class ApplicationState : int {
  Active = 0,
  Inactive = 1,
  Background = 2,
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

  // Hands an address to the system's handler for its scheme.
  virtual void openURL(const Url& url) = 0;
  // Ends the app with that status.
  virtual void exit(int status) = 0;
};

}  // namespace platform
