#include "app/AppDelegate.h"

#include <cassert>
#include <utility>

#include "app/DeepLink.h"
#include "app/LaunchDecisions.h"
#include "app/NotificationPayload.h"
#include "app/NotificationRoute.h"
#include "fjordpost/Settings.h"
#include "platform/AppNames.h"
#include "platform/NavigationStack.h"
#include "screens/ArticleController.h"
#include "screens/MainStoryboard.h"

namespace fjordpost {
namespace {

constexpr std::string_view kChannelsKey = "channels";
constexpr std::string_view kUserAgentScript = "navigator.userAgent";
// The app's fixed diagnostic text in the system log when a link opens it.
constexpr std::string_view kDeepLinkLogText = "Test dude app yo";
// The app's fixed diagnostic text on the console when a push opens its article.
constexpr std::string_view kPushOpenedText = "Got elsed";

}  // namespace

AppDelegate::AppDelegate(platform::Platform& platform, MainStoryboard& storyboard)
    : platform_(platform), storyboard_(storyboard) {}

AppDelegate::~AppDelegate() = default;

void AppDelegate::setWindow(std::unique_ptr<platform::Window> window) {
  window_ = std::move(window);
}

void AppDelegate::setAudienceMeter(std::unique_ptr<platform::AudienceMeter> meter) {
  audienceMeter_ = std::move(meter);
}

// --- Launch ---------------------------------------------------------------

bool AppDelegate::didFinishLaunchingWithOptions(
    platform::Application& application, const std::optional<platform::LaunchOptions>& options) {
  configurePushBackend();
  registerForNotifications(application);
  configureAnalytics();
  startAudienceMeasurement();
  registerUserAgent();
  return answerLaunchOptions(application, options);
}

void AppDelegate::configurePushBackend() {
  platform_.pushBackend.setApplicationId(settings::pushApplicationId, settings::pushClientKey);
  platform::Installation& installation = platform_.pushBackend.currentInstallation();
  installation.addUniqueObject(platform::kNewsChannel, kChannelsKey);
  installation.saveInBackground();
}

void AppDelegate::registerForNotifications(platform::Application& application) {
  switch (registrationPathFor(platform_.device.systemVersion())) {
    case RegistrationPath::NotificationSettings:
      application.registerUserNotificationSettings(kNotificationTypes);
      application.registerForRemoteNotifications();
      break;
    case RegistrationPath::NotificationTypes:
      application.registerForRemoteNotificationTypes(kNotificationTypes);
      break;
  }
}

void AppDelegate::configureAnalytics() {
  platform_.analytics.setTrackUncaughtExceptions(true);
  platform_.analytics.setDispatchInterval(20.0);
  // The client keeps its first tracker as the default one, which every
  // screen reports through; the app needs no reference of its own.
  platform_.analytics.trackerWithTrackingId(settings::analyticsPropertyId);
}

void AppDelegate::startAudienceMeasurement() {
  const std::string_view path = audienceApplicationPathFor(platform_.device.userInterfaceIdiom());
  setAudienceMeter(platform_.audience.create(kAudienceSite, path));
  platform_.log.printLine(audienceMeter_->eventConstant(platform::AudienceEvent::Started));
  commitEvent(platform::AudienceEvent::Started);
}

void AppDelegate::registerUserAgent() {
  // A web view made only to ask the engine for its own user agent; it is
  // never shown and loads nothing. Registered defaults live only in this
  // process, so the marker is added to the engine's own agent exactly once.
  std::unique_ptr<platform::WebView> probe = platform_.toolkit.makeWebView();
  const std::string userAgent =
      extendedUserAgent(probe->stringByEvaluatingJavaScriptFromString(kUserAgentScript));
  platform_.defaults.registerDefaults({{std::string(kUserAgentKey), userAgent}});
}

bool AppDelegate::answerLaunchOptions(platform::Application& application,
                                      const std::optional<platform::LaunchOptions>& options) {
  switch (launchOptionsRouteFor(options)) {
    case LaunchOptionsRoute::RouteNotification:
      // The app is not active yet, so the article opens without asking.
      parseNotification(application, *options->remoteNotification);
      return false;
    case LaunchOptionsRoute::AnswerTrue:
      return true;
    case LaunchOptionsRoute::AnswerFalse:
      return false;
  }
  return false;
}

// --- Deep links -------------------------------------------------------------

bool AppDelegate::openURL(platform::Application& /*application*/, const platform::Url& url,
                          const std::optional<std::string>& /*sourceApplication*/,
                          const std::optional<std::string>& /*annotation*/) {
  platform_.log.systemLog(kDeepLinkLogText);
  std::optional<std::string> address = articleAddressOfDeepLink(url.absoluteString());
  if (!address) {
    return false;
  }
  std::unique_ptr<ArticleController> article = prepareArticle(std::move(*address));
  platform::NavigationStack& stack = navigationStack();
  article->setAnalyticsScreenName("Today article");
  stack.pushViewController(std::move(article), true);
  return true;
}

// --- Push notifications -----------------------------------------------------

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application& /*application*/, std::span<const std::uint8_t> deviceToken) {
  platform::Installation& installation = platform_.pushBackend.currentInstallation();
  installation.setDeviceTokenFromData(deviceToken);
  installation.saveInBackground();
  // The token itself never goes to a log.
  platform_.log.printLine("DidRegister");
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(
    platform::Application& /*application*/, const platform::Error& /*error*/) {
  platform_.log.printLine("didFailtoregister");
}

void AppDelegate::didReceiveRemoteNotification(platform::Application& application,
                                               const platform::Payload& userInfo) {
  parseNotification(application, userInfo);
}

void AppDelegate::parseNotification(platform::Application& application,
                                    const platform::Payload& userInfo) {
  platform_.log.printLine(describePayload(userInfo));
  NotificationPayload payload = NotificationPayload::read(userInfo);
  const NotificationRoute route =
      routeNotification(payload, application.applicationState(), platform_.device.systemVersion(),
                        waitingPushAlert_ ? WaitingPushAlert::One : WaitingPushAlert::None);

  switch (route) {
    case NotificationRoute::NoMessage:
      platform_.log.printLine("no message in push");
      return;
    case NotificationRoute::NoArticle:
    case NotificationRoute::RefusedArticle:
      // Only the payload has been printed: an address that is no web page
      // stops here, before any article screen exists.
      return;
    case NotificationRoute::OpenArticle: {
      std::unique_ptr<ArticleController> article = prepareArticle(std::move(*payload.url));
      article->setAnalyticsScreenName("Notification open");
      navigationStack().pushViewController(std::move(article), true);
      platform_.log.printLine(kPushOpenedText);
      return;
    }
    case NotificationRoute::ReplaceAlert:
      // The reader sees the newest push; the earlier one's article is not
      // offered again.
      platform_.alerts.withdrawAlert(*waitingPushAlert_);
      waitingPushAlert_.reset();
      [[fallthrough]];
    case NotificationRoute::AskInAlert:
      platform_.log.printLine("Got Actived");
      // The article screen is made only if the reader chooses it.
      askInAlert(std::move(*payload.message), std::move(*payload.url));
      return;
    case NotificationRoute::DropArticle:
      platform_.log.printLine("Got Actived");
      return;
  }
}

void AppDelegate::askInAlert(std::string message, std::string address) {
  platform::AlertController alert;
  alert.title = std::string(settings::publicationTitle);
  alert.message = std::move(message);
  alert.preferredStyle = platform::AlertControllerStyle::Alert;

  // The presenter keeps the actions and may run them after this delegate,
  // and with it the window, is gone. The alert's id is known once it shows.
  auto id = std::make_shared<platform::AlertId>(0);
  alert.addAction({.title = "Lukk",
                   .style = platform::AlertActionStyle::Cancel,
                   .handler = [this, id, alive = lifetime_.watch()] {
                     if (alive.alive()) {
                       pushAlertClosed(*id);
                     }
                   }});
  alert.addAction({.title = "Les mer",
                   .style = platform::AlertActionStyle::Default,
                   .handler = [this, id, address = std::move(address), alive = lifetime_.watch()] {
                     if (!alive.alive()) {
                       return;
                     }
                     pushAlertClosed(*id);
                     std::unique_ptr<ArticleController> article = prepareArticle(address);
                     article->setAnalyticsScreenName("Notification open in app");
                     navigationStack().pushViewController(std::move(article), true);
                   }});
  *id = platform_.alerts.presentAlert(std::move(alert), true);
  waitingPushAlert_ = *id;
}

void AppDelegate::pushAlertClosed(platform::AlertId alert) {
  if (waitingPushAlert_ == alert) {
    waitingPushAlert_.reset();
  }
}

// --- Article screens --------------------------------------------------------

std::unique_ptr<ArticleController> AppDelegate::prepareArticle(std::string address) {
  std::unique_ptr<ArticleController> article = storyboard_.instantiateArticle();
  assert(article && "the storyboard always has the article scene");
  article->setUrl(std::move(address));
  return article;
}

platform::NavigationStack& AppDelegate::navigationStack() {
  assert(window_ && "the platform sets the window before the launch");
  return window_->rootViewController();
}

// --- Lifecycle --------------------------------------------------------------

void AppDelegate::applicationWillResignActive(platform::Application& /*application*/) {}

void AppDelegate::applicationDidEnterBackground(platform::Application& /*application*/) {
  commitEvent(platform::AudienceEvent::Background);
}

void AppDelegate::applicationWillEnterForeground(platform::Application& /*application*/) {
  commitEvent(platform::AudienceEvent::Foreground);
}

void AppDelegate::applicationDidBecomeActive(platform::Application& /*application*/) {}

void AppDelegate::applicationWillTerminate(platform::Application& /*application*/) {
  commitEvent(platform::AudienceEvent::Closed);
}

void AppDelegate::commitEvent(platform::AudienceEvent event) {
  platform::AudienceMeter* meter = audienceMeter_.get();
  // The launch creates the meter; a lifecycle event before it has nothing
  // to count.
  if (meter == nullptr) {
    return;
  }
  meter->commit({{meter->eventKey(), meter->eventConstant(event)}});
}

}  // namespace fjordpost
