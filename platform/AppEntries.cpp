#include "platform/AppEntries.h"

#include "platform/Window.h"

namespace platform {
namespace {

// The application as an entry saw it: its state is the one decided for
// the arrival, everything else is the application's own. The delegate
// reads the state while it decides; a flag on the application set around
// the call would also reach whatever else asks in between.
class SeenApplication final : public Application {
 public:
  SeenApplication(Application& application, ApplicationState seen)
      : application_(application), seen_(seen) {}

  ApplicationState applicationState() const override { return seen_; }
  void setStatusBarStyle(StatusBarStyle style) override { application_.setStatusBarStyle(style); }
  void registerUserNotificationSettings(unsigned types) override {
    application_.registerUserNotificationSettings(types);
  }
  void registerForRemoteNotifications() override { application_.registerForRemoteNotifications(); }
  void registerForRemoteNotificationTypes(unsigned types) override {
    application_.registerForRemoteNotificationTypes(types);
  }
  void openURL(const Url& url, const NavigationAction& action) override {
    application_.openURL(url, action);
  }
  void exit(int status) override { application_.exit(status); }

 private:
  Application& application_;
  ApplicationState seen_;
};

}  // namespace

void AppEntries::Host::windowMade(Window& /*window*/) {}

AppEntries::AppEntries(Application& application, Host& host)
    : application_(application), host_(host) {}

bool AppEntries::launch(ApplicationDelegate& delegate, MainInterface& mainInterface,
                        const std::optional<LaunchOptions>& options) {
  delegate.setWindow(mainInterface.instantiateInitialWindow());
  if (Window* window = delegate.window()) {
    host_.windowMade(*window);
  }
  const bool answer = delegate.didFinishLaunchingWithOptions(application_, options);
  host_.answered(Answer::Launch, answer);
  // The address goes to the deep-link callback only when the launch asked
  // for it; a push at the launch was the launch callback's own.
  if (answer && options && options->url) {
    openAddress(delegate, *options->url);
  }
  if (Window* window = delegate.window()) {
    host_.showWindow(*window);
  }
  host_.becomeActive();
  return answer;
}

bool AppEntries::openAddress(ApplicationDelegate& delegate, const Url& url) {
  const EntryDecision decision = decideEntry(Arrival::Address, application_.applicationState());
  SeenApplication seen(application_, decision.seen);
  const bool opened = delegate.openURL(seen, url, std::nullopt, std::nullopt);
  host_.answered(Answer::Open, opened);
  return opened;
}

EntryRoute AppEntries::deliverPush(ApplicationDelegate& delegate, const Payload& payload) {
  return receive(delegate, Arrival::Push, payload);
}

void AppEntries::openChosenNotification(ApplicationDelegate& delegate, const Payload& payload) {
  receive(delegate, Arrival::ChosenNotification, payload);
}

EntryRoute AppEntries::receive(ApplicationDelegate& delegate, Arrival arrival,
                               const Payload& payload) {
  const EntryDecision decision = decideEntry(arrival, application_.applicationState());
  if (decision.route == EntryRoute::Delegate) {
    SeenApplication seen(application_, decision.seen);
    delegate.didReceiveRemoteNotification(seen, payload);
  }
  return decision.route;
}

}  // namespace platform
