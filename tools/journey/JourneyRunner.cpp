#include "tools/journey/JourneyRunner.h"

#include <exception>
#include <istream>
#include <ostream>
#include <variant>

#include "platform/sim/SimNavigationStack.h"
#include "tools/journey/JourneyParser.h"

namespace fjordpost::journey {
namespace {

const char* viewName(platform::sim::WebViewRole role) {
  return role == platform::sim::WebViewRole::Menu ? "menu" : "page";
}

const char* buttonName(platform::sim::ReaderButton button) {
  using platform::sim::ReaderButton;
  switch (button) {
    case ReaderButton::Menu:
      return "menu button";
    case ReaderButton::Burger:
      return "burger button";
    case ReaderButton::Logo:
      return "logo";
    case ReaderButton::Back:
      return "back control";
    case ReaderButton::Forward:
      return "forward control";
    case ReaderButton::Share:
      return "share control";
  }
  return "control";
}

}  // namespace

JourneyRunner::JourneyRunner(AppFactory makeApp, std::ostream& out, std::ostream& err)
    : makeApp_(std::move(makeApp)), out_(out), err_(err), storyboard_(sim_.platform()) {
  sim_.trace().setListener([this](const std::string& line) { out_ << line << '\n'; });
}

JourneyRunner::~JourneyRunner() {
  // The app goes first, while the storyboard and the platform still stand;
  // the trace stops printing before anything more is torn down.
  sim_.trace().setListener({});
  app_.reset();
  sim_.runLoop().releasePending();
}

JourneyStatus JourneyRunner::run(std::istream& journey) {
  std::string text;
  int lineNumber = 0;
  bool checksFailed = false;
  while (std::getline(journey, text)) {
    ++lineNumber;
    ParsedLine parsed = parseJourneyLine(text);
    if (std::holds_alternative<NoCommand>(parsed)) {
      continue;
    }
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
      err_ << "line " << lineNumber << ": " << error->reason << '\n';
      return JourneyStatus::Unreadable;
    }
    const JourneyCommand& command = std::get<JourneyCommand>(parsed);
    if (command.isCheck()) {
      if (auto failure = checks_.check(command, sim_.trace().lines())) {
        // The trace up to here first, so that a terminal shows both in order.
        out_.flush();
        err_ << "line " << lineNumber << ": " << *failure << '\n';
        checksFailed = true;
      }
      continue;
    }
    checks_.commandRan();
    std::optional<std::string> error;
    try {
      error = execute(command);
      if (!error && !sim_.settle()) {
        error = "the app keeps loading without end";
      }
    } catch (const std::exception& failure) {
      out_.flush();
      err_ << "line " << lineNumber << ": the app failed: " << failure.what() << '\n';
      return JourneyStatus::AppFailed;
    }
    if (error) {
      out_.flush();
      err_ << "line " << lineNumber << ": " << *error << '\n';
      return JourneyStatus::Unreadable;
    }
  }
  out_.flush();
  return checksFailed ? JourneyStatus::ChecksFailed : JourneyStatus::Passed;
}

std::optional<std::string> JourneyRunner::needsRunningApp() const {
  if (!app_) {
    return "the app is not launched yet";
  }
  if (auto status = sim_.application().exitStatus()) {
    return "the app has ended with status " + std::to_string(*status);
  }
  return std::nullopt;
}

void JourneyRunner::answer(const char* callback, bool value) {
  sim_.trace().write(std::string("answer ") + callback + (value ? " true" : " false"));
}

std::optional<std::string> JourneyRunner::execute(const JourneyCommand& c) {
  using K = CommandKind;
  switch (c.kind) {
    case K::Device:
      sim_.setIdiom(c.idiom);
      return std::nullopt;
    case K::Os:
      sim_.setSystemVersion(c.text);
      return std::nullopt;
    case K::Size:
      sim_.setPortraitSize(c.number, c.number2);
      return std::nullopt;
    case K::Network:
      sim_.setNetwork(c.network);
      return std::nullopt;
    case K::Tracking:
      sim_.setTrackingEnabled(c.flag);
      return std::nullopt;
    case K::Adid:
      sim_.setAdvertisingIdentifier(c.text);
      return std::nullopt;
    case K::UserAgent:
      sim_.setDefaultUserAgent(c.text);
      return std::nullopt;
    case K::Title:
      sim_.setPageTitle(c.text, c.text2);
      return std::nullopt;
    case K::Loads:
      sim_.setLoadMode(c.loadMode);
      return std::nullopt;
    case K::Wait:
      sim_.clock().advance(c.number);
      return std::nullopt;
    case K::Style:
    case K::Shot:
      // The simulated platform has no colour style and draws nothing.
      return std::nullopt;
    case K::Launch:
      return launch(c);
    case K::Tap:
    case K::Finish:
    case K::Fail:
    case K::Button:
    case K::Pull:
    case K::NavBack:
    case K::Rotate:
    case K::Alert:
      return reader(c);
    case K::Push:
    case K::Token:
    case K::TokenFail:
    case K::Open:
    case K::Resign:
    case K::Background:
    case K::Foreground:
    case K::Active:
    case K::Terminate:
    case K::Memory:
      return system(c);
    case K::Expect:
    case K::ExpectNo:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> JourneyRunner::launch(const JourneyCommand& c) {
  if (app_) {
    return "the app is already launched";
  }
  std::optional<platform::LaunchOptions> options;
  if (c.payload) {
    options.emplace();
    options->remoteNotification = *c.payload;
  } else if (c.launchUrl) {
    options.emplace();
    options->url = platform::Url::fromWrittenText(c.text);
  }
  app_ = makeApp_(sim_.platform(), storyboard_);
  const bool answered = sim_.beginLaunch(*app_, storyboard_, options);
  answer("launch", answered);
  if (answered && options && options->url) {
    answer("open", sim_.openUrl(*options->url));
  }
  sim_.finishLaunch();
  return std::nullopt;
}

std::optional<std::string> JourneyRunner::reader(const JourneyCommand& c) {
  if (auto why = needsRunningApp()) {
    return why;
  }
  if (c.kind == CommandKind::Alert) {
    if (sim_.alerts().showing() == nullptr) {
      return "no alert is showing";
    }
    if (!sim_.chooseAlertButton(c.text)) {
      return "the alert has no button \"" + c.text + "\"";
    }
    return std::nullopt;
  }
  if (c.kind == CommandKind::Rotate) {
    sim_.rotate(c.orientation, c.number);
    return std::nullopt;
  }
  if (c.kind == CommandKind::NavBack) {
    if (!sim_.navigateBack()) {
      return "there is no screen to go back from";
    }
    return std::nullopt;
  }
  const std::optional<int> top = sim_.topScreen();
  if (!top) {
    return "no screen is showing";
  }
  const std::string screen = "screen " + std::to_string(*top);
  switch (c.kind) {
    case CommandKind::Tap:
    case CommandKind::Finish:
    case CommandKind::Fail: {
      platform::sim::SimWebView* view = sim_.webView(*top, c.view);
      if (view == nullptr) {
        return screen + " has no " + viewName(c.view) + " web view";
      }
      if (c.kind == CommandKind::Tap) {
        view->tap(*platform::Url::fromString(c.text), c.navigationType);
        return std::nullopt;
      }
      const bool ended = c.kind == CommandKind::Finish ? view->finishLoad() : view->failLoad();
      if (!ended) {
        return "no load is pending in the " + std::string(viewName(c.view)) + " web view of " +
               screen;
      }
      return std::nullopt;
    }
    case CommandKind::Button:
      // A disabled control ignores the tap, as on the device.
      if (sim_.tapButton(*top, c.button) == platform::sim::TapOutcome::Missing) {
        return screen + " has no " + buttonName(c.button);
      }
      return std::nullopt;
    case CommandKind::Pull:
      if (!sim_.pullToRefresh(*top)) {
        return screen + " has no refresh control";
      }
      return std::nullopt;
    default:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> JourneyRunner::system(const JourneyCommand& c) {
  if (auto why = needsRunningApp()) {
    return why;
  }
  platform::sim::SimApplication& application = sim_.application();
  switch (c.kind) {
    case CommandKind::Push:
      sim_.receiveRemoteNotification(*c.payload);
      break;
    case CommandKind::Token:
      sim_.registerDeviceToken(c.bytes);
      break;
    case CommandKind::TokenFail:
      sim_.failRegistration("no push service in the simulated platform");
      break;
    case CommandKind::Open: {
      // The system reads the address as a browser would, escapes first.
      auto url = platform::Url::fromWrittenText(c.text);
      answer("open", url && sim_.openUrl(*url));
      break;
    }
    case CommandKind::Resign:
      application.resignActive();
      break;
    case CommandKind::Background:
      application.enterBackground();
      break;
    case CommandKind::Foreground:
      application.enterForeground();
      break;
    case CommandKind::Active:
      application.becomeActive();
      break;
    case CommandKind::Terminate:
      application.terminate();
      break;
    case CommandKind::Memory:
      sim_.memoryWarning();
      break;
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace fjordpost::journey
