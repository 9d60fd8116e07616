#include "tools/journey/JourneyRunner.h"

#include <exception>
#include <istream>
#include <ostream>

#include "journey/JourneyDefaults.h"
#include "journey/JourneyPlay.h"
#include "journey/JourneyVocabulary.h"
#include "platform/sim/SimNavigationStack.h"
#include "platform/trace/AppLines.h"

namespace fjordpost::journey {
namespace {

namespace sim = platform::sim;

// The language's words for the world, as the simulated platform names them.
sim::WebViewRole simView(WebViewRole view) {
  return view == WebViewRole::Menu ? sim::WebViewRole::Menu : sim::WebViewRole::Page;
}

sim::ReaderButton simButton(ReaderButton button) {
  switch (button) {
    case ReaderButton::Menu:
      return sim::ReaderButton::Menu;
    case ReaderButton::Burger:
      return sim::ReaderButton::Burger;
    case ReaderButton::Logo:
      return sim::ReaderButton::Logo;
    case ReaderButton::Back:
      return sim::ReaderButton::Back;
    case ReaderButton::Forward:
      return sim::ReaderButton::Forward;
    case ReaderButton::Share:
      return sim::ReaderButton::Share;
  }
  return sim::ReaderButton::Menu;
}

sim::NetworkState simNetwork(NetworkState state) {
  switch (state) {
    case NetworkState::Online:
      return sim::NetworkState::Online;
    case NetworkState::Offline:
      return sim::NetworkState::Offline;
    case NetworkState::NeedsConnection:
      return sim::NetworkState::NeedsConnection;
    case NetworkState::Broken:
      return sim::NetworkState::Broken;
  }
  return sim::NetworkState::Online;
}

}  // namespace

JourneyRunner::JourneyRunner(AppFactory makeApp, std::ostream& out, std::ostream& err)
    : makeApp_(std::move(makeApp)), out_(out), err_(err), storyboard_(sim_.platform()) {
  // The journey's world, the same as the Linux shell's player starts in.
  sim_.setDefaultUserAgent(JourneyDefaults::kUserAgent);
  sim_.setTrackingEnabled(JourneyDefaults::kTracking);
  sim_.setAdvertisingIdentifier(JourneyDefaults::kAdvertisingIdentifier);
  sim_.clock().advance(JourneyDefaults::kClockStart - sim_.clock().now());
  sim_.trace().setListener([this](const std::string& line) { out_ << line << '\n'; });
  sim_.setAnswerListener(
      [this](platform::AppEntries::Answer callback, bool value) { answer(callback, value); });
  sim_.application().setLifecycleListener(
      [this](platform::LifecycleEvent event) { lifecycle_.heard(event); });
}

JourneyRunner::~JourneyRunner() {
  // The app goes first, while the storyboard and the platform still stand;
  // the trace stops printing before anything more is torn down.
  sim_.trace().setListener({});
  sim_.application().setLifecycleListener({});
  app_.reset();
  sim_.runLoop().releasePending();
}

JourneyStatus JourneyRunner::run(std::istream& journey) {
  JourneyPlay play(journey, *this);
  play_ = &play;
  // Each command's effects come through at once, before the next line.
  while (play.step()) {
    try {
      if (!sim_.settle()) {
        play.stop(JourneyStatus::Unreadable, "the app keeps loading without end");
      }
    } catch (const std::exception& failure) {
      play.stop(JourneyStatus::AppFailed, std::string("the app failed: ") + failure.what());
    }
  }
  play_ = nullptr;
  out_.flush();
  return *play.status();
}

const std::vector<std::string>& JourneyRunner::traceLines() const { return sim_.trace().lines(); }

void JourneyRunner::report(const std::string& line) {
  // The trace up to here first, so that a terminal shows both in order.
  out_.flush();
  err_ << line << '\n';
}

JourneyCommands::Outcome JourneyRunner::appUnavailable() const {
  if (!app_) {
    return "the app is not launched yet";
  }
  if (auto status = sim_.application().exitStatus()) {
    return "the app has ended with status " + std::to_string(*status);
  }
  return std::nullopt;
}

void JourneyRunner::answer(platform::AppEntries::Answer callback, bool value) {
  sim_.trace().write(platform::trace::answer(callback, value));
}

JourneyCommands::Outcome JourneyRunner::device(platform::UserInterfaceIdiom idiom) {
  sim_.setIdiom(idiom);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::os(const std::string& version) {
  sim_.setSystemVersion(version);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::size(double width, double height) {
  sim_.setPortraitSize(width, height);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::network(NetworkState state) {
  sim_.setNetwork(simNetwork(state));
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::tracking(bool enabled) {
  sim_.setTrackingEnabled(enabled);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::adid(const std::string& identifier) {
  sim_.setAdvertisingIdentifier(identifier);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::userAgent(const std::string& agent) {
  sim_.setDefaultUserAgent(agent);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::title(const std::string& address,
                                              const std::string& title) {
  sim_.setPageTitle(address, title);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::loads(LoadMode mode) {
  sim_.setLoadMode(mode == LoadMode::Manual ? sim::LoadMode::Manual : sim::LoadMode::Auto);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::wait(double seconds) {
  sim_.clock().advance(seconds);
  return std::nullopt;
}

// The simulated platform has no colour style and draws nothing.
JourneyCommands::Outcome JourneyRunner::style(DesktopStyle) { return std::nullopt; }
JourneyCommands::Outcome JourneyRunner::shot(const std::string&) { return std::nullopt; }

// Everything the app causes here has come through when its command returns:
// a line not printed by now never comes.
JourneyCommands::Outcome JourneyRunner::await(const std::string& start, std::size_t from) {
  const std::vector<std::string>& lines = sim_.trace().lines();
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (lines[i].compare(0, start.size(), start) == 0) {
      return std::nullopt;
    }
  }
  return "no trace line starting with \"" + start + "\" came";
}

namespace {

// The commands that read or drive what only a drawn window and a real page
// have: the simulated platform has neither.
JourneyCommands::Outcome noWindow(const JourneyCommand& command) {
  return std::string(commandWord(command)) +
         " cannot be carried out on the simulated platform: it has no window and no real page";
}

JourneyCommand ofKind(CommandKind kind) {
  JourneyCommand command;
  command.kind = kind;
  return command;
}

}  // namespace

JourneyCommands::Outcome JourneyRunner::pageLink(const std::string&, WebViewRole, LinkPress how) {
  return noWindow(ofKind(how == LinkPress::Script ? CommandKind::Click : CommandKind::Press));
}
JourneyCommands::Outcome JourneyRunner::submitForm(const std::string&, WebViewRole) {
  return noWindow(ofKind(CommandKind::Submit));
}
JourneyCommands::Outcome JourneyRunner::dialog(DialogAnswer) {
  return noWindow(ofKind(CommandKind::Dialog));
}
JourneyCommands::Outcome JourneyRunner::shareRespond(const std::string&) {
  return noWindow(ofKind(CommandKind::ShareRespond));
}
JourneyCommands::Outcome JourneyRunner::retry() { return noWindow(ofKind(CommandKind::Retry)); }
JourneyCommands::Outcome JourneyRunner::crash() { return noWindow(ofKind(CommandKind::Crash)); }
JourneyCommands::Outcome JourneyRunner::stopSite() {
  return noWindow(ofKind(CommandKind::StopSite));
}
JourneyCommands::Outcome JourneyRunner::textScale(double) {
  return noWindow(ofKind(CommandKind::TextScale));
}
JourneyCommands::Outcome JourneyRunner::resizeWindow(double, double) {
  return noWindow(ofKind(CommandKind::Resize));
}
JourneyCommands::Outcome JourneyRunner::measure(const JourneyCommand& command) {
  return noWindow(command);
}
JourneyCommands::Outcome JourneyRunner::checkWindow(const JourneyCommand& command) {
  return noWindow(command);
}

JourneyCommands::Outcome JourneyRunner::checkLifecycle(
    const std::vector<platform::LifecycleEvent>& expected) {
  // Every callback a command makes has come when it returns.
  if (auto failure = lifecycle_.check(expected)) {
    play_->checkFailed(*failure);
  }
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::launch(const std::optional<platform::Payload>& push,
                                               const std::optional<std::string>& address) {
  if (app_) {
    return "the app is already launched";
  }
  std::optional<platform::LaunchOptions> options;
  if (push) {
    options.emplace();
    options->remoteNotification = *push;
  } else if (address) {
    options.emplace();
    options->url = platform::Url::fromWrittenText(*address);
  }
  app_ = makeApp_(sim_.platform(), storyboard_);
  sim_.launch(*app_, storyboard_, options);
  return std::nullopt;
}

std::optional<int> JourneyRunner::topScreen(Outcome& why) {
  const std::optional<int> top = sim_.topScreen();
  if (!top) {
    why = "no screen is showing";
  }
  return top;
}

JourneyCommands::Outcome JourneyRunner::tap(const std::string& address,
                                            platform::NavigationType type, TapBy by,
                                            WebViewRole role) {
  Outcome why;
  const std::optional<int> top = topScreen(why);
  if (!top) {
    return why;
  }
  sim::SimWebView* view = sim_.webView(*top, simView(role));
  if (view == nullptr) {
    return "screen " + std::to_string(*top) + " has no " + std::string(viewWord(role)) +
           " web view";
  }
  view->tap(*platform::Url::fromString(address), type,
            by == TapBy::Script ? sim::TapBy::Script : sim::TapBy::Reader);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::endLoad(WebViewRole role, bool finished) {
  Outcome why;
  const std::optional<int> top = topScreen(why);
  if (!top) {
    return why;
  }
  const std::string screen = "screen " + std::to_string(*top);
  sim::SimWebView* view = sim_.webView(*top, simView(role));
  if (view == nullptr) {
    return screen + " has no " + std::string(viewWord(role)) + " web view";
  }
  const bool ended = finished ? view->finishLoad() : view->failLoad();
  if (!ended) {
    return "no load is pending in the " + std::string(viewWord(role)) + " web view of " + screen;
  }
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::finish(WebViewRole view) { return endLoad(view, true); }
JourneyCommands::Outcome JourneyRunner::fail(WebViewRole view) { return endLoad(view, false); }

JourneyCommands::Outcome JourneyRunner::button(ReaderButton button) {
  Outcome why;
  const std::optional<int> top = topScreen(why);
  if (!top) {
    return why;
  }
  // A disabled control ignores the tap, as on the device.
  if (sim_.tapButton(*top, simButton(button)) == sim::TapOutcome::Missing) {
    return "screen " + std::to_string(*top) + " has no " + std::string(buttonNoun(button));
  }
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::pull() {
  Outcome why;
  const std::optional<int> top = topScreen(why);
  if (!top) {
    return why;
  }
  if (!sim_.pullToRefresh(*top)) {
    return "screen " + std::to_string(*top) + " has no refresh control";
  }
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::navBack() {
  if (!sim_.navigateBack()) {
    return "there is no screen to go back from";
  }
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::rotate(platform::InterfaceOrientation orientation,
                                               double seconds) {
  sim_.rotate(orientation, seconds);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::alert(const std::string& button) {
  if (sim_.alerts().showing() == nullptr) {
    return "no alert is showing";
  }
  if (!sim_.chooseAlertButton(button)) {
    return "the alert has no button \"" + button + "\"";
  }
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::push(const platform::Payload& payload) {
  sim_.receiveRemoteNotification(payload);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::token(const std::vector<std::uint8_t>& bytes) {
  sim_.registerDeviceToken(bytes);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::tokenFail() {
  sim_.failRegistration("no push service in the simulated platform");
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::open(const std::string& written) {
  // The system reads the address as a browser would, escapes first.
  auto url = platform::Url::fromWrittenText(written);
  if (!url) {
    // Nothing the app could be asked about: the system answers for it.
    answer(platform::AppEntries::Answer::Open, false);
    return std::nullopt;
  }
  sim_.openUrl(*url);
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::resign() {
  sim_.application().resignActive();
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::background() {
  sim_.application().enterBackground();
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::foreground(StepEnd) {
  // The simulated app hears of it at once, so a step ends at once here
  // either way.
  sim_.application().enterForeground();
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::active() {
  sim_.application().becomeActive();
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::terminate() {
  sim_.application().terminate();
  return std::nullopt;
}

JourneyCommands::Outcome JourneyRunner::memory() {
  sim_.memoryWarning();
  return std::nullopt;
}

}  // namespace fjordpost::journey
