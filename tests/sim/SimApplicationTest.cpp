// The simulated application: the launch's order and the platform's order of
// state changes, callbacks and notifications.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/SimPlatform.h"

namespace platform::sim {
namespace {

// Notes every callback and notification, with the state seen at the time.
class RecordingApp : public ApplicationDelegate, public NotificationObserver {
 public:
  explicit RecordingApp(SimPlatform& sim) : sim_(sim) {
    sim.platform().notificationCenter.addObserver(*this,
                                                  NotificationName::ApplicationDidEnterBackground);
    sim.platform().notificationCenter.addObserver(*this,
                                                  NotificationName::ApplicationDidBecomeActive);
  }
  ~RecordingApp() override { sim_.platform().notificationCenter.removeObserver(*this); }

  std::vector<std::string> events;
  bool launchAnswer = false;

  void setWindow(std::unique_ptr<Window> window) override {
    events.push_back("window");
    window_ = std::move(window);
  }
  Window* window() override { return window_.get(); }
  bool didFinishLaunchingWithOptions(Application& app,
                                     const std::optional<LaunchOptions>&) override {
    note("launch", app);
    return launchAnswer;
  }
  bool openURL(Application& app, const Url& url, const std::optional<std::string>&,
               const std::optional<std::string>&) override {
    note("open " + url.absoluteString(), app);
    return true;
  }
  void didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                        std::span<const std::uint8_t>) override {}
  void didFailToRegisterForRemoteNotificationsWithError(Application&, const Error&) override {}
  void didReceiveRemoteNotification(Application& app, const Payload&) override {
    note("push", app);
  }
  void applicationWillResignActive(Application& app) override { note("willResign", app); }
  void applicationDidEnterBackground(Application& app) override { note("didEnterBackground", app); }
  void applicationWillEnterForeground(Application& app) override {
    note("willEnterForeground", app);
  }
  void applicationDidBecomeActive(Application& app) override { note("didBecomeActive", app); }
  void applicationWillTerminate(Application& app) override { note("willTerminate", app); }
  void didReceiveNotification(NotificationName name) override {
    events.push_back(name == NotificationName::ApplicationDidBecomeActive ? "posted active"
                                                                          : "posted background");
  }

 private:
  void note(const std::string& what, Application& app) {
    static const char* const states[] = {"active", "inactive", "background"};
    events.push_back(what + " (" + states[static_cast<int>(app.applicationState())] + ")");
  }

  SimPlatform& sim_;
  std::unique_ptr<Window> window_;
};

// Builds a window with an empty stack.
class EmptyInterface : public MainInterface {
 public:
  explicit EmptyInterface(SimPlatform& sim) : sim_(sim) {}
  std::unique_ptr<Window> instantiateInitialWindow() override {
    return sim_.platform().storyboard.instantiateWindow();
  }

 private:
  SimPlatform& sim_;
};

class SimApplicationTest : public testing::Test {
 protected:
  SimPlatform sim;
  RecordingApp app{sim};
  EmptyInterface interface { sim };
};

TEST_F(SimApplicationTest, LaunchHandsTheAddressOverOnlyWhenTheLaunchAnsweredTrue) {
  LaunchOptions options;
  options.url = Url::fromString("no.fp.fpnosnarvei://https://fp.no/a");
  EXPECT_FALSE(sim.start(app, interface, options));
  EXPECT_EQ(app.events, (std::vector<std::string>{"window", "launch (inactive)",
                                                  "didBecomeActive (active)", "posted active"}));

  SimPlatform other;
  RecordingApp second(other);
  EmptyInterface secondInterface(other);
  second.launchAnswer = true;
  EXPECT_TRUE(other.start(second, secondInterface, options));
  EXPECT_EQ(second.events[2], "open no.fp.fpnosnarvei://https://fp.no/a (inactive)");
}

TEST_F(SimApplicationTest, TripsToTheBackgroundFollowThePlatformsOrder) {
  sim.start(app, interface);
  app.events.clear();
  sim.application().enterBackground();
  sim.application().enterForeground();
  EXPECT_EQ(app.events,
            (std::vector<std::string>{"willResign (active)", "didEnterBackground (background)",
                                      "posted background", "willEnterForeground (background)",
                                      "didBecomeActive (active)", "posted active"}));
}

TEST_F(SimApplicationTest, AnInterruptionOnlyResignsAndBecomesActive) {
  sim.start(app, interface);
  app.events.clear();
  sim.application().resignActive();
  sim.application().becomeActive();
  EXPECT_EQ(app.events, (std::vector<std::string>{"willResign (active)", "didBecomeActive (active)",
                                                  "posted active"}));
}

TEST_F(SimApplicationTest, ServicesWriteTheirLines) {
  Platform& p = sim.platform();
  p.pushBackend.setApplicationId("id", "key");
  p.pushBackend.currentInstallation().addUniqueObject("newsUpdates", "channels");
  p.pushBackend.currentInstallation().addUniqueObject("newsUpdates", "channels");
  const std::uint8_t token[] = {0x0a, 0xbc, 0xff};
  p.pushBackend.currentInstallation().setDeviceTokenFromData(token);
  p.analytics.setDispatchInterval(20);
  auto meter = p.audience.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  meter->commit({{meter->eventKey(), meter->eventConstant(AudienceEvent::Background)}});
  p.alerts.showAlertView("Fjordpost", "Du må ha internett", "Ok");
  EXPECT_EQ(
      sim.trace().lines(),
      (std::vector<std::string>{
          "push-backend configure", "installation channels \"newsUpdates\"",
          "installation channels \"newsUpdates\"", "installation token \"0abcff\"",
          "analytics interval 20", "audience create \"fjordpost\" \"fjordpost/fpapp/mobil/ios\"",
          "audience background", "alert \"Fjordpost\" \"Du må ha internett\" \"Ok\""}));
}

TEST_F(SimApplicationTest, ChoosingAnAlertButtonClosesTheAlertThenRunsItsHandler) {
  bool ran = false;
  AlertController alert{"T", "M", AlertControllerStyle::Alert, {}};
  alert.addAction({"Lukk", AlertActionStyle::Cancel, {}});
  alert.addAction({"Les mer", AlertActionStyle::Default, [&] {
                     ran = true;
                     EXPECT_EQ(sim.alerts().showing(), nullptr);
                   }});
  sim.platform().alerts.presentAlert(std::move(alert), true);
  EXPECT_FALSE(sim.chooseAlertButton("Nei"));
  EXPECT_TRUE(sim.chooseAlertButton("Les mer"));
  EXPECT_TRUE(ran);
  EXPECT_FALSE(sim.chooseAlertButton("Lukk")) << "no alert left";
}

}  // namespace
}  // namespace platform::sim
