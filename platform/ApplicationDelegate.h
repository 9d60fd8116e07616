#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/Error.h"
#include "platform/Payload.h"
#include "platform/Url.h"

namespace platform {

class Application;
class Window;

struct LaunchOptions {
  // The app was started by a push notification.
  std::optional<Payload> remoteNotification;
  // The app was started by an address.
  std::optional<Url> url;
};

// The app's side of the application: the platform calls these on the main
// thread.
class ApplicationDelegate {
 public:
  virtual ~ApplicationDelegate() = default;

  // Set while the platform loads the main storyboard, before the launch.
  virtual void setWindow(std::unique_ptr<Window> window) = 0;
  virtual Window* window() = 0;

  virtual bool didFinishLaunchingWithOptions(Application& application,
                                             const std::optional<LaunchOptions>& options) = 0;
  virtual bool openURL(Application& application, const Url& url,
                       const std::optional<std::string>& sourceApplication,
                       const std::optional<std::string>& annotation) = 0;

  virtual void didRegisterForRemoteNotificationsWithDeviceToken(
      Application& application, std::span<const std::uint8_t> deviceToken) = 0;
  virtual void didFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                const Error& error) = 0;
  virtual void didReceiveRemoteNotification(Application& application, const Payload& userInfo) = 0;

  virtual void applicationWillResignActive(Application& application) = 0;
  virtual void applicationDidEnterBackground(Application& application) = 0;
  virtual void applicationWillEnterForeground(Application& application) = 0;
  virtual void applicationDidBecomeActive(Application& application) = 0;
  virtual void applicationWillTerminate(Application& application) = 0;
};

}  // namespace platform
