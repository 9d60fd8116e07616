// The app's ways in, as both platforms run them: the launch's order, and
// the route and state of each arrival from outside.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/AppEntries.h"
#include "platform/Window.h"

namespace platform {
namespace {

// Puts the state into the event text, so a row's expected list also fixes which state the delegate
// saw. Active in an address callback, for instance, ends the line with " active".
std::string stateWord(ApplicationState state) {
  switch (state) {
    case ApplicationState::Active:
      return "active";
    case ApplicationState::Inactive:
      return "inactive";
    case ApplicationState::Background:
      return "background";
  }
  // Reached only by a value outside the three enumerators; without it such a value would run off
  // the end of a non-void function, which is undefined behaviour.
  return "?";
}

// Every fake writes what it was asked into one list, so the order across
// them shows.
using Events = std::vector<std::string>;

// Notes only the status bar and openURL calls. The registrations and exit leave no trace, so the
// lists can't show whether they were called.
class FakeApplication final : public Application {
 public:
  explicit FakeApplication(Events& events) : events_(events) {}
  // Public so that a test can set it before calling an entry. The launch rows leave it alone,
  // which is why they expect "launch inactive".
  ApplicationState state = ApplicationState::Inactive;

  ApplicationState applicationState() const override { return state; }
  void setStatusBarStyle(StatusBarStyle) override { events_.push_back("app status bar"); }
  void registerUserNotificationSettings(unsigned) override {}
  void registerForRemoteNotifications() override {}
  void registerForRemoteNotificationTypes(unsigned) override {}
  void openURL(const Url& url, const NavigationAction&) override {
    // No expected list holds an "app hands" line, so an entry that passed an address on to the
    // application would fail the comparison.
    events_.push_back("app hands " + url.absoluteString());
  }
  void exit(int) override {}

 private:
  Events& events_;
};

class FakeWindow final : public Window {
 public:
  explicit FakeWindow(Events& events) : events_(events) {}
  // There is no stack to return a reference to, so a call ends the test program at once; the
  // entries have to manage with showing the window only.
  NavigationStack& rootViewController() override { std::abort(); }
  void makeKeyAndVisible() override { events_.push_back("window visible"); }

 private:
  Events& events_;
};

class FakeInterface final : public MainInterface {
 public:
  explicit FakeInterface(Events& events) : events_(events) {}
  // False makes the interface return null, which the delegate then notes as "set no window".
  bool makesWindow = true;
  std::unique_ptr<Window> instantiateInitialWindow() override {
    // Noted before the outcome is chosen, so the attempt is listed even when no window comes of
    // it.
    events_.push_back("interface window");
    return makesWindow ? std::make_unique<FakeWindow>(events_) : nullptr;
  }

 private:
  Events& events_;
};

// Notes each callback with the state the application it is given reports;
// within a push it also uses that application, which must be the real one's.
class RecordingDelegate final : public ApplicationDelegate {
 public:
  explicit RecordingDelegate(Events& events) : events_(events) {}
  // Has two effects in a launch: it is the value launch() must return, and with an address in the
  // options it decides whether openURL follows.
  bool launchAnswer = false;
  bool openAnswer = true;

  void setWindow(std::unique_ptr<Window> window) override {
    // The text has to be chosen before the move below, which leaves the parameter null; read
    // afterwards, every call would be noted as "set no window".
    events_.push_back(window ? "set window" : "set no window");
    window_ = std::move(window);
  }
  // Lends the window without giving it up; null until one is set, and also after a launch whose
  // interface made none.
  Window* window() override { return window_.get(); }
  bool didFinishLaunchingWithOptions(Application& app,
                                     const std::optional<LaunchOptions>&) override {
    events_.push_back("launch " + stateWord(app.applicationState()));
    return launchAnswer;
  }
  bool openURL(Application& app, const Url& url, const std::optional<std::string>&,
               const std::optional<std::string>&) override {
    events_.push_back("open " + url.absoluteString() + " " + stateWord(app.applicationState()));
    return openAnswer;
  }
  void didRegisterForRemoteNotificationsWithDeviceToken(Application&,
                                                        std::span<const std::uint8_t>) override {}
  void didFailToRegisterForRemoteNotificationsWithError(Application&, const Error&) override {}
  void didReceiveRemoteNotification(Application& app, const Payload& payload) override {
    // With the payload's "aps" set to "news" and an active application, the line reads "push news
    // active".
    events_.push_back("push " + payload.value("aps", "") + " " + stateWord(app.applicationState()));
    // Lands in the shared list as "app status bar" right after the push line. An application
    // object that gave a changed state but swallowed other calls would leave that entry out.
    app.setStatusBarStyle(StatusBarStyle::LightContent);
  }
  void applicationWillResignActive(Application&) override {}
  void applicationDidEnterBackground(Application&) override {}
  void applicationWillEnterForeground(Application&) override {}
  void applicationDidBecomeActive(Application&) override {}
  void applicationWillTerminate(Application&) override {}

 private:
  Events& events_;
  std::unique_ptr<Window> window_;
};

// Plays the platform's side of the entries and shares the one list, so its steps can be ordered
// against the delegate's callbacks.
class RecordingHost final : public AppEntries::Host {
 public:
  explicit RecordingHost(Events& events) : events_(events) {}
  void windowMade(Window&) override { events_.push_back("host window made"); }
  void showWindow(Window& window) override {
    events_.push_back("host shows");
    // Passing the call on is what puts "window visible" directly after "host shows"; the launches
    // that have a window expect both.
    window.makeKeyAndVisible();
  }
  void becomeActive() override { events_.push_back("host active"); }
  // Writes the callback and its answer together: Launch with false becomes "answer launch false".
  // Whatever is not Launch is written as "open".
  void answered(AppEntries::Answer callback, bool answer) override {
    events_.push_back(std::string("answer ") +
                      (callback == AppEntries::Answer::Launch ? "launch " : "open ") +
                      (answer ? "true" : "false"));
  }

 private:
  Events& events_;
};

// Has no gtest base of its own, so a suite can combine it with TestWithParam without inheriting
// testing::Test twice. Each test gets a new object, and so starts with an empty list.
class AppEntriesFixture {
 protected:
  // Must stay the first member: the fakes below take a reference to it as they are built, and
  // members are built in the order they are declared.
  Events events;
  FakeApplication application{events};
  FakeInterface mainInterface{events};
  RecordingDelegate delegate{events};
  RecordingHost host{events};
  // Declared after the application and host it is built from. The delegate and the interface are
  // not bound here but passed with the calls that need them.
  AppEntries entries{application, host};
};

// A complete https address behind the app's own scheme. The expected lists hold the whole text, so
// parsing and absoluteString() must give it back unchanged.
constexpr const char* kLink = "no.fp.fpnosnarvei://https://fp.no/a";

// --- The launch -------------------------------------------------------------

enum class Options { None, Address, Push };

// One launch: what the options carry, how the delegate and interface behave, and the full list of
// events that must come of it.
struct LaunchCase {
  // Becomes part of the gtest name, so it must be unique in the suite and made of plain letters
  // and digits.
  const char* name;
  Options options;
  bool launchAnswer;
  bool interfaceMakesWindow;
  Events expected;
};

// Found by gtest through the argument's namespace; a failure then shows the row's name instead of
// the struct's raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LaunchOrderTest : public AppEntriesFixture, public testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchOrderTest, RunsItsStepsInTheFixedOrder) {
  const LaunchCase& c = GetParam();
  delegate.launchAnswer = c.launchAnswer;
  mainInterface.makesWindow = c.interfaceMakesWindow;
  // Stays empty for Options::None, so launching without options is tested as an absent value and
  // not as a LaunchOptions with nothing in it.
  std::optional<LaunchOptions> options;
  if (c.options == Options::Address) {
    options = LaunchOptions{.remoteNotification = std::nullopt, .url = Url::fromString(kLink)};
  } else if (c.options == Options::Push) {
    options = LaunchOptions{.remoteNotification = Payload{{"aps", "x"}}, .url = std::nullopt};
  }
  // The return value is the launch callback's own answer, whether or not there was a window.
  EXPECT_EQ(entries.launch(delegate, mainInterface, options), c.launchAnswer);
  // Compares the whole list, so a step that is missing, repeated, added or out of place fails the
  // row.
  EXPECT_EQ(events, c.expected);
}

// The end shared by the launches that have a window. The row without one writes out its own end,
// since only "host active" is left of these three.
const Events kShownAndActive = {"host shows", "window visible", "host active"};

// Takes the start by value and appends to that copy. For the NoOptions row, five events plus these
// three give a list of eight.
Events withEnd(Events start, const Events& end = kShownAndActive) {
  start.insert(start.end(), end.begin(), end.end());
  return start;
}

// In the rows with a window, the delegate holds it and the host has been told of it before the
// launch callback runs. The two address rows differ in launchAnswer alone: true adds an open and
// its answer, false goes straight on to showing the window.
INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchOrderTest,
    testing::Values(
        LaunchCase{"NoOptions", Options::None, false, true,
                   withEnd({"interface window", "set window", "host window made", "launch inactive",
                            "answer launch false"})},
        // The address reaches the deep-link callback before the window shows,
        // so its article is on the stack when the top screen appears.
        LaunchCase{"AnAddressTheLaunchAskedForIsOpenedBeforeTheWindowShows", Options::Address, true,
                   true,
                   withEnd({"interface window", "set window", "host window made", "launch inactive",
                            "answer launch true", std::string("open ") + kLink + " inactive",
                            "answer open true"})},
        LaunchCase{"AnAddressTheLaunchRefusedIsNotOpened", Options::Address, false, true,
                   withEnd({"interface window", "set window", "host window made", "launch inactive",
                            "answer launch false"})},
        // Only an address is handed over: a push at the launch is the launch
        // callback's own, whatever it answers.
        LaunchCase{"APushIsNeverHandedOverAfterwards", Options::Push, true, true,
                   withEnd({"interface window", "set window", "host window made", "launch inactive",
                            "answer launch true"})},
        LaunchCase{"WithoutAWindowNothingShowsButTheAppStillBecomesActive",
                   Options::None,
                   false,
                   false,
                   {"interface window", "set no window", "launch inactive", "answer launch false",
                    "host active"}}),
    [](const testing::TestParamInfo<LaunchCase>& info) { return info.param.name; });

// --- Arrivals from outside --------------------------------------------------

struct ArrivalCase {
  const char* name;
  Arrival arrival;
  // What the application reports on arrival, which need not be what the delegate sees: a
  // notification chosen while Active is expected as "push news inactive".
  ApplicationState state;
  // Checked against decideEntry for each row, and for a push also against what deliverPush
  // returns.
  EntryRoute route;
  // Empty for the pushes shown outside, meaning that neither the delegate, the application nor the
  // host may be called in a way that is noted.
  Events expected;
};

void PrintTo(const ArrivalCase& c, std::ostream* os) { *os << c.name; }

class ArrivalTest : public AppEntriesFixture, public testing::TestWithParam<ArrivalCase> {};

TEST_P(ArrivalTest, TakesItsRouteWithTheStateSeenOnce) {
  const ArrivalCase& c = GetParam();
  // Has to be set before the entry is called, as the state is part of what the entry decides on.
  application.state = c.state;
  const Payload payload{{"aps", "news"}};
  // Checks the decision apart from carrying it out, so a failure tells whether the rule or the
  // entry that follows it is wrong.
  EXPECT_EQ(decideEntry(c.arrival, c.state).route, c.route);
  switch (c.arrival) {
    case Arrival::Address:
      entries.openAddress(delegate, *Url::fromString(kLink));
      break;
    case Arrival::Push:
      // The route is returned so that the caller learns of ShowOutside; in those rows the event
      // list stays empty and nothing else would tell.
      EXPECT_EQ(entries.deliverPush(delegate, payload), c.route);
      break;
    case Arrival::ChosenNotification:
      entries.openChosenNotification(delegate, payload);
      break;
  }
  EXPECT_EQ(events, c.expected);
  // The application itself is left as it was.
  EXPECT_EQ(application.applicationState(), c.state);
}

// The part of the delegate's line that comes before the state; the rows add " active" or "
// background" to it.
const std::string kOpen = std::string("open ") + kLink;

// Only one row has the delegate see another state than the application's: the notification chosen
// while Active. One chosen in the background keeps "background", so the change is not applied to
// every chosen notification.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, ArrivalTest,
    testing::Values(ArrivalCase{"AnAddressInUse",
                                Arrival::Address,
                                ApplicationState::Active,
                                EntryRoute::OpenAddress,
                                {kOpen + " active", "answer open true"}},
                    ArrivalCase{"AnAddressInTheBackground",
                                Arrival::Address,
                                ApplicationState::Background,
                                EntryRoute::OpenAddress,
                                {kOpen + " background", "answer open true"}},
                    // In use, the delegate asks in its alert; the application it is given
                    // is the real one for everything but the state.
                    ArrivalCase{"APushInUseReachesTheDelegate",
                                Arrival::Push,
                                ApplicationState::Active,
                                EntryRoute::Delegate,
                                {"push news active", "app status bar"}},
                    ArrivalCase{"APushWhileInactiveIsShownOutside",
                                Arrival::Push,
                                ApplicationState::Inactive,
                                EntryRoute::ShowOutside,
                                {}},
                    ArrivalCase{"APushInTheBackgroundIsShownOutside",
                                Arrival::Push,
                                ApplicationState::Background,
                                EntryRoute::ShowOutside,
                                {}},
                    // Chosen from the desktop's list while the window had the focus: the
                    // delegate opens it as from outside rather than asking again.
                    ArrivalCase{"AChosenNotificationWhileActiveIsSeenInactive",
                                Arrival::ChosenNotification,
                                ApplicationState::Active,
                                EntryRoute::Delegate,
                                {"push news inactive", "app status bar"}},
                    ArrivalCase{"AChosenNotificationWhileInactive",
                                Arrival::ChosenNotification,
                                ApplicationState::Inactive,
                                EntryRoute::Delegate,
                                {"push news inactive", "app status bar"}},
                    ArrivalCase{"AChosenNotificationInTheBackgroundStaysThere",
                                Arrival::ChosenNotification,
                                ApplicationState::Background,
                                EntryRoute::Delegate,
                                {"push news background", "app status bar"}}),
    [](const testing::TestParamInfo<ArrivalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
