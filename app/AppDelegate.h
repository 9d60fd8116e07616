#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/AlertPresenter.h"
#include "platform/ApplicationDelegate.h"
#include "platform/AudienceMeter.h"
#include "platform/Lifetime.h"
#include "platform/Payload.h"
#include "platform/Platform.h"
#include "platform/Window.h"

namespace platform {
class NavigationStack;
}

namespace fjordpost {

class ArticleController;
class MainStoryboard;

// The application delegate: the launch that configures the push backend,
// notification registration, analytics, audience measurement and the web
// views' user agent; the routing of push notifications and deep links to
// article screens; and the audience events of the application's lifecycle.
//
// The platform creates it once, sets its window while loading the main
// storyboard and calls it on the main thread. It owns the window (and so
// the navigation stack and its screens) and the audience meter; the
// platform and the storyboard outlive it.
class AppDelegate : public platform::ApplicationDelegate {
 public:
  AppDelegate(platform::Platform& platform, MainStoryboard& storyboard);
  ~AppDelegate() override;

  AppDelegate(const AppDelegate&) = delete;
  AppDelegate& operator=(const AppDelegate&) = delete;

  void setWindow(std::unique_ptr<platform::Window> window) override;
  platform::Window* window() override { return window_.get(); }

  // Absent until the launch creates it; present from then on.
  platform::AudienceMeter* audienceMeter() const { return audienceMeter_.get(); }
  void setAudienceMeter(std::unique_ptr<platform::AudienceMeter> meter);

  // The launch, in its fixed order. Answers true only for a launch by an
  // address, which the platform then hands to openURL.
  bool didFinishLaunchingWithOptions(
      platform::Application& application,
      const std::optional<platform::LaunchOptions>& options) override;

  // A deep link: opens the article it names on a new article screen and
  // answers true, or refuses it with false.
  bool openURL(platform::Application& application, const platform::Url& url,
               const std::optional<std::string>& sourceApplication,
               const std::optional<std::string>& annotation) override;

  void didRegisterForRemoteNotificationsWithDeviceToken(
      platform::Application& application, std::span<const std::uint8_t> deviceToken) override;
  void didFailToRegisterForRemoteNotificationsWithError(platform::Application& application,
                                                        const platform::Error& error) override;
  void didReceiveRemoteNotification(platform::Application& application,
                                    const platform::Payload& userInfo) override;

  // Routes a notification to its article: at once when the app is not
  // active, through an alert that asks first when it is.
  void parseNotification(platform::Application& application, const platform::Payload& userInfo);

  void applicationWillResignActive(platform::Application& application) override;
  void applicationDidEnterBackground(platform::Application& application) override;
  void applicationWillEnterForeground(platform::Application& application) override;
  void applicationDidBecomeActive(platform::Application& application) override;
  void applicationWillTerminate(platform::Application& application) override;

 private:
  // The launch's steps.
  void configurePushBackend();
  void registerForNotifications(platform::Application& application);
  void configureAnalytics();
  void startAudienceMeasurement();
  void registerUserAgent();
  bool answerLaunchOptions(platform::Application& application,
                           const std::optional<platform::LaunchOptions>& options);

  // A new article screen from the storyboard, given its address.
  std::unique_ptr<ArticleController> prepareArticle(std::string address);
  // The window's navigation stack; the window is set before the launch.
  platform::NavigationStack& navigationStack();
  // Shows the in-app alert; "Les mer" makes the article screen and pushes
  // it onto the window's navigation stack.
  void askInAlert(std::string message, std::string address);
  // The alert's answer, or its withdrawal: no push alert waits any more.
  void pushAlertClosed(platform::AlertId alert);

  void commitEvent(platform::AudienceEvent event);

  platform::Platform& platform_;
  MainStoryboard& storyboard_;
  std::unique_ptr<platform::Window> window_;
  std::unique_ptr<platform::AudienceMeter> audienceMeter_;
  // The push alert that waits for the reader's answer, while one does.
  std::optional<platform::AlertId> waitingPushAlert_;
  // Expires with this delegate; the in-app alert's action checks it.
  platform::Lifetime lifetime_;
};

}  // namespace fjordpost
