#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "platform/AppEntries.h"
#include "platform/ApplicationDelegate.h"
#include "platform/MainInterface.h"
#include "platform/Platform.h"
#include "platform/sim/SimAdvertising.h"
#include "platform/sim/SimAlertPresenter.h"
#include "platform/sim/SimAnalytics.h"
#include "platform/sim/SimApplication.h"
#include "platform/sim/SimAudienceMeterFactory.h"
#include "platform/sim/SimDefaults.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimImages.h"
#include "platform/sim/SimLog.h"
#include "platform/sim/SimNotificationCenter.h"
#include "platform/sim/SimPushBackend.h"
#include "platform/sim/SimReachability.h"
#include "platform/sim/SimShareSheet.h"
#include "platform/sim/SimStoryboard.h"
#include "platform/sim/SimToolkit.h"
#include "platform/sim/SimWebView.h"
#include "platform/sim/SimWorld.h"

namespace platform::sim {

class SimNavigationStack;

// The controls of a screen the reader can tap.
enum class ReaderButton { Menu, Burger, Logo, Back, Forward, Share };

// What became of a reader's tap on a control.
enum class TapOutcome {
  Tapped,
  Disabled,  // the control is there but ignores taps
  Missing,   // the screen has no such control
};

// The whole simulated platform: one of each part, the world they share and
// the driver that plays the reader and the system. Deterministic: nothing
// happens unless the driver calls, and queued work runs only in settle().
//
// It must outlive the app it runs (declare it first).
class SimPlatform : private AppEntries::Host {
 public:
  SimPlatform();
  ~SimPlatform() override;
  SimPlatform(const SimPlatform&) = delete;
  SimPlatform& operator=(const SimPlatform&) = delete;

  // What the app is handed.
  Platform& platform() { return platform_; }

  SimWorld& world() { return world_; }
  const SimWorld& world() const { return world_; }
  Trace& trace() { return world_.trace(); }
  const Trace& trace() const { return world_.trace(); }
  SimClock& clock() { return world_.clock(); }
  SimRunLoop& runLoop() { return world_.runLoop(); }
  SimApplication& application() { return application_; }
  const SimApplication& application() const { return application_; }
  SimAlertPresenter& alerts() { return alerts_; }
  SimShareSheet& shareSheet() { return shareSheet_; }
  SimPushBackend& pushBackend() { return pushBackend_; }
  SimImages& images() { return images_; }
  SimNotificationCenter& notificationCenter() { return notificationCenter_; }
  SimReachability& reachability() { return reachability_; }
  SimDefaults& defaults() { return defaults_; }

  // The world. A change applies from then on.
  void setIdiom(UserInterfaceIdiom idiom) { world_.idiom = idiom; }
  void setSystemVersion(std::string version) { world_.systemVersion = std::move(version); }
  // The root view's size in portrait points.
  void setPortraitSize(double width, double height) { world_.portraitSize = Size{width, height}; }
  void setNetwork(NetworkState state) { world_.network = state; }
  void setTrackingEnabled(bool enabled) { world_.trackingEnabled = enabled; }
  void setAdvertisingIdentifier(std::string text) {
    world_.advertisingIdentifier = std::move(text);
  }
  void setDefaultUserAgent(std::string agent) { world_.defaultUserAgent = std::move(agent); }
  void setPageTitle(const std::string& address, std::string title) {
    world_.setPageTitle(address, std::move(title));
  }
  void setLoadMode(LoadMode mode) { world_.loadMode = mode; }
  void setScriptGivesNoResult(std::string script) {
    world_.scriptsWithoutResult.insert(std::move(script));
  }

  // The launch, as the platform runs it (AppEntries::launch): the window
  // from the main interface, the launch callback, the launch address handed
  // over when the launch answered true for it, the window shown, the app
  // made active. Returns the launch's answer.
  bool launch(ApplicationDelegate& delegate, MainInterface& mainInterface,
              const std::optional<LaunchOptions>& options = std::nullopt);
  // The launch, then the queued work.
  bool start(ApplicationDelegate& delegate, MainInterface& mainInterface,
             const std::optional<LaunchOptions>& options = std::nullopt);
  // Told of each answer of the delegate's launch and deep-link callbacks,
  // as they come; none is told by default.
  void setAnswerListener(std::function<void(AppEntries::Answer, bool)> listener) {
    answerListener_ = std::move(listener);
  }

  // The system, towards the running app. False when no app runs. The
  // address's answer is the delegate's. A push that comes while the app is
  // not active is shown outside it and the reader opens it at once.
  bool openUrl(const Url& url);
  bool receiveRemoteNotification(const Payload& payload);
  bool registerDeviceToken(std::span<const std::uint8_t> token);
  bool failRegistration(std::string description);
  // Every screen on the stack, bottom first.
  void memoryWarning();
  // The screen at the top is told before the turn; after it, the root views
  // swap width and height between portrait and landscape and every toolbar
  // takes the root view's width.
  void rotate(InterfaceOrientation orientation, double duration);

  // The reader, on the screens by number.
  std::optional<int> topScreen() const { return world_.topScreen(); }
  SimNavigationStack* stack() const { return world_.stack; }
  SimWebView* webView(int screen, WebViewRole role) const;
  TapOutcome tapButton(int screen, ReaderButton button);
  bool pullToRefresh(int screen);
  // The navigation bar's back button. False at the root.
  bool navigateBack();
  bool chooseAlertButton(const std::string& title) { return alerts_.choose(title); }

  // Runs the queued work until none is left. False when the app kept loading
  // without end.
  bool settle() { return world_.runLoop().drain(); }

 private:
  // The launch's steps of the simulated platform's own.
  void showWindow(Window& window) override;
  void becomeActive() override;
  void answered(AppEntries::Answer callback, bool answer) override;

  SimWorld world_;
  SimNotificationCenter notificationCenter_;
  SimApplication application_;
  SimDevice device_;
  SimReachability reachability_;
  SimAdvertising advertising_;
  SimDefaults defaults_;
  SimLog log_;
  SimImages images_;
  SimStoryboard storyboard_;
  SimToolkit toolkit_;
  SimAlertPresenter alerts_;
  SimShareSheet shareSheet_;
  SimPushBackend pushBackend_;
  SimAnalytics analytics_;
  SimAudienceMeterFactory audience_;
  Platform platform_;
  AppEntries entries_;
  std::function<void(AppEntries::Answer, bool)> answerListener_;
};

}  // namespace platform::sim
