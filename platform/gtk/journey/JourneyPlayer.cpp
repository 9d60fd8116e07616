#include "platform/gtk/journey/JourneyPlayer.h"

#include <adwaita.h>
#include <gdk/x11/gdkx.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <set>
#include <sstream>
#include <variant>

#include "platform/gtk/AppWindow.h"
#include "platform/gtk/EngineWebView.h"
#include "platform/gtk/FailedPagePanel.h"
#include "platform/gtk/SceneView.h"
#include "platform/gtk/ScriptAnswer.h"
#include "platform/gtk/WindowShape.h"
#include "platform/gtk/journey/JourneyShot.h"
#include "platform/gtk/tour/PointerClick.h"
#include "platform/gtk/tour/ShellControls.h"
#include "platform/sim/SimAddress.h"
#include "platform/trace/TraceFormat.h"

namespace platform::gtk {
namespace {

using fjordpost::journey::CommandKind;
using fjordpost::journey::JourneyStatus;
using Clock = std::chrono::steady_clock;

// How long a step may take to come through on a loaded machine before the
// journey gives up on it.
constexpr auto kStepBound = std::chrono::seconds(90);
// A step has come through when nothing more was traced for this long, no
// web view is loading and no load the app asked for still waits for the
// engine's question...
constexpr auto kQuiet = std::chrono::milliseconds(300);
// ...and longer while a navigation the screen allowed has not started yet
// (one the engine hands on or cannot show never starts).
constexpr auto kQuietBeforeStart = std::chrono::seconds(3);
constexpr guint kTickMilliseconds = 20;
// The window is sized around the root view the journey gives: asked again
// while the measure is off (a few times at most), and taken as it is once it
// stays put this long after an ask.
constexpr int kMostFitAsks = 4;
constexpr auto kFitPatience = std::chrono::seconds(2);

// The world of a journey until it says otherwise, as on the simulated
// platform: tracking on, with that platform's identifier.
constexpr const char* kJourneyIdentifier = "6D92078A-8246-4BA4-AE5B-76104861E7DC";

// Gives a window the focus as a window manager does, with the X server's
// time now. A plain present is stamped with the time of the last pointer or
// key event GTK saw; after a real click that time is older than the focus
// change the server made itself when a dialog closed (the focus goes back to
// the root window, stamped with the server's time), and the server ignores a
// focus change older than its last one, so the window would never get the
// focus back.
void presentNow(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (surface && GDK_IS_X11_SURFACE(surface)) {
    gtk_window_present_with_time(window, gdk_x11_get_server_time(surface));
    return;
  }
  gtk_window_present(window);
}

const char* commandName(CommandKind kind) {
  switch (kind) {
    case CommandKind::Device:
      return "device";
    case CommandKind::Os:
      return "os";
    case CommandKind::Size:
      return "size";
    case CommandKind::Network:
      return "network";
    case CommandKind::Tracking:
      return "tracking";
    case CommandKind::Adid:
      return "adid";
    case CommandKind::UserAgent:
      return "useragent";
    case CommandKind::Title:
      return "title";
    case CommandKind::Loads:
      return "loads";
    case CommandKind::Wait:
      return "wait";
    case CommandKind::Style:
      return "style";
    case CommandKind::Shot:
      return "shot";
    case CommandKind::Launch:
      return "launch";
    case CommandKind::Tap:
      return "tap";
    case CommandKind::Finish:
      return "finish";
    case CommandKind::Fail:
      return "fail";
    case CommandKind::Button:
      return "button";
    case CommandKind::Pull:
      return "pull";
    case CommandKind::NavBack:
      return "navback";
    case CommandKind::Rotate:
      return "rotate";
    case CommandKind::Alert:
      return "alert";
    case CommandKind::Push:
      return "push";
    case CommandKind::Token:
      return "token";
    case CommandKind::TokenFail:
      return "tokenfail";
    case CommandKind::Open:
      return "open";
    case CommandKind::Resign:
      return "resign";
    case CommandKind::Background:
      return "background";
    case CommandKind::Foreground:
      return "foreground";
    case CommandKind::Active:
      return "active";
    case CommandKind::Terminate:
      return "terminate";
    case CommandKind::Memory:
      return "memory";
    case CommandKind::Expect:
      return "expect";
    case CommandKind::ExpectNo:
      return "expect-no";
  }
  return "command";
}

const char* buttonWord(platform::sim::ReaderButton button) {
  using platform::sim::ReaderButton;
  switch (button) {
    case ReaderButton::Menu:
      return "menu";
    case ReaderButton::Burger:
      return "burger";
    case ReaderButton::Logo:
      return "logo";
    case ReaderButton::Back:
      return "back";
    case ReaderButton::Forward:
      return "forward";
    case ReaderButton::Share:
      return "share";
  }
  return "control";
}

std::string notOnShell(const std::string& what) {
  return what + " cannot be carried out on the Linux shell yet";
}

// The words of a trace line, as far as the settling needs them: the first,
// and the screen and web view it names ("N VIEW").
struct LineHead {
  std::string verb;
  std::string screen;
  std::string view;
};

LineHead headOf(const std::string& line) {
  std::istringstream in(line);
  LineHead head;
  in >> head.verb >> head.screen >> head.view;
  return head;
}

bool startsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether the engine's address is the journey's, as an engine writes it.
bool engineShows(const char* engineUri, const std::string& address) {
  return engineUri &&
         (address == engineUri || platform::sim::committedAddress(address) == engineUri);
}

// The item of the view's back-forward list at that address, the nearest to
// the page shown first (back before forward at the same distance); the page
// shown itself is no step.
WebKitBackForwardListItem* historyItemAt(WebKitWebView* view, const std::string& address) {
  WebKitBackForwardList* list = webkit_web_view_get_back_forward_list(view);
  const int length = static_cast<int>(webkit_back_forward_list_get_length(list));
  for (int distance = 1; distance < length; ++distance) {
    for (int index : {-distance, distance}) {
      WebKitBackForwardListItem* item = webkit_back_forward_list_get_nth_item(list, index);
      if (item && engineShows(webkit_back_forward_list_item_get_uri(item), address)) {
        return item;
      }
    }
  }
  return nullptr;
}

}  // namespace

JourneyPlayer::JourneyPlayer(std::vector<std::string> lines, JourneyWorld world, JourneyHooks hooks)
    : source_(std::move(lines)),
      world_(std::move(world)),
      hooks_(std::move(hooks)),
      cancellable_(g_cancellable_new()) {
  AdvertisingSettings::Places advertising;
  advertising.environment = "on";
  advertising.identifier = kJourneyIdentifier;
  world_.platform.advertising = advertising;
  // Online, and a network the journey can change while the app runs.
  if (!world_.platform.network) {
    world_.platform.network = NetworkCondition::Full;
  }
}

JourneyPlayer::~JourneyPlayer() {
  if (inFront_) {
    gtk_window_destroy(GTK_WINDOW(inFront_));
  }
  g_cancellable_cancel(cancellable_.get());
  if (platform_ && listener_) {
    platform_->trace().removeListener(listener_);
  }
  if (tick_) {
    g_source_remove(tick_);
  }
  if (resume_) {
    g_source_remove(resume_);
  }
}

void JourneyPlayer::start() {
  if (!resume_) {
    resume_ = g_idle_add(onResume, this);
  }
}

void JourneyPlayer::attach(GtkPlatform& platform) {
  platform_ = &platform;
  platform.clock().moveOn(waitedBeforeLaunch_);
  listener_ = platform.trace().addListener([this](const std::string& line) {
    if (finished_) {
      return;
    }
    lines_.push_back(line);
    lastLine_ = Clock::now();
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
}

void JourneyPlayer::appExited(int status) { exitStatus_ = status; }

gboolean JourneyPlayer::onResume(gpointer data) {
  auto* self = static_cast<JourneyPlayer*>(data);
  self->resume_ = 0;
  self->advance();
  return G_SOURCE_REMOVE;
}

gboolean JourneyPlayer::onTick(gpointer data) {
  auto* self = static_cast<JourneyPlayer*>(data);
  if (self->stepFailure_) {
    self->tick_ = 0;
    self->stop(JourneyStatus::Unreadable, *self->stepFailure_);
    return G_SOURCE_REMOVE;
  }
  if (self->settled()) {
    self->tick_ = 0;
    self->advance();
    return G_SOURCE_REMOVE;
  }
  if (Clock::now() - self->stepBegan_ > kStepBound) {
    self->tick_ = 0;
    std::string why = "the app keeps loading without end";
    if (self->awaited_) {
      why = "no trace line starting with \"" + self->awaited_->first + "\" (" +
            self->awaited_->second + ")";
    } else if (self->condition_) {
      why = self->conditionWhat_;
    }
    self->stop(JourneyStatus::Unreadable, why);
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void JourneyPlayer::advance() {
  while (!finished_ && next_ < source_.size()) {
    lineNumber_ = static_cast<int>(++next_);
    fjordpost::journey::ParsedLine parsed =
        fjordpost::journey::parseJourneyLine(source_[next_ - 1]);
    if (std::holds_alternative<fjordpost::journey::NoCommand>(parsed)) {
      continue;
    }
    if (const auto* error = std::get_if<fjordpost::journey::ParseError>(&parsed)) {
      stop(JourneyStatus::Unreadable, error->reason);
      return;
    }
    const Command& command = std::get<Command>(parsed);
    if (command.isCheck()) {
      if (auto failure = checks_.check(command, lines_)) {
        std::fflush(stdout);
        std::fprintf(stderr, "line %d: %s\n", lineNumber_, failure->c_str());
        checksFailed_ = true;
      }
      continue;
    }
    checks_.commandRan();
    stepStart_ = lines_.size();
    stepBegan_ = Clock::now();
    lastLine_ = stepBegan_;
    awaited_.reset();
    condition_ = nullptr;
    stepFailure_.reset();
    const bool wasLaunched = launched_;
    std::optional<std::string> error;
    try {
      error = execute(command);
    } catch (const std::exception& failure) {
      stop(JourneyStatus::AppFailed, std::string("the app failed: ") + failure.what());
      return;
    }
    if (error) {
      stop(JourneyStatus::Unreadable, *error);
      return;
    }
    if (wasLaunched || launched_) {
      // The next line once what this one caused has come through.
      tick_ = g_timeout_add(kTickMilliseconds, onTick, this);
      return;
    }
  }
  if (!finished_) {
    stop(checksFailed_ ? JourneyStatus::ChecksFailed : JourneyStatus::Passed);
  }
}

void JourneyPlayer::stop(JourneyStatus status, const std::string& why) {
  if (finished_) {
    return;
  }
  finished_ = true;
  std::fflush(stdout);
  if (!why.empty()) {
    std::fprintf(stderr, "line %d: %s\n", lineNumber_, why.c_str());
  }
  if (tick_) {
    g_source_remove(tick_);
    tick_ = 0;
  }
  hooks_.finish(static_cast<int>(status));
}

void JourneyPlayer::awaitLine(std::string start, std::string what) {
  awaited_ = std::make_pair(std::move(start), std::move(what));
}

bool JourneyPlayer::settled() {
  if (awaited_) {
    bool seen = false;
    for (std::size_t i = stepStart_; i < lines_.size() && !seen; ++i) {
      seen = startsWith(lines_[i], awaited_->first);
    }
    if (!seen) {
      return false;
    }
  }
  if (condition_ && !condition_()) {
    return false;
  }
  // The loads this step made: each waits for the engine's question, and an
  // allowed one for its start.
  std::set<std::string> asking;
  std::set<std::string> starting;
  for (std::size_t i = stepStart_; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    LineHead head = headOf(line);
    const std::string view = head.screen + " " + head.view;
    if (head.verb == "load") {
      asking.insert(view);
    } else if (head.verb == "ask") {
      asking.erase(view);
      if (endsWith(line, " allow")) {
        starting.insert(view);
      } else {
        starting.erase(view);
      }
    } else if (head.verb == "start" || head.verb == "fail" || head.verb == "finish") {
      starting.erase(view);
    } else if (head.verb == "pop") {
      // A screen that left answers nothing more.
      for (auto* set : {&asking, &starting}) {
        for (auto it = set->begin(); it != set->end();) {
          it = startsWith(*it, head.screen + " ") ? set->erase(it) : std::next(it);
        }
      }
    } else if (head.verb == "external") {
      starting.clear();
    }
  }
  if (!asking.empty()) {
    return false;
  }
  // With manual loads a started load waits at the demo site for its
  // `finish` or `fail`: the view stays loading meanwhile.
  for (bool menu : {false, true}) {
    if (manualLoads_) {
      break;
    }
    EngineWebView* view = topView(menu);
    if (view && webkit_web_view_is_loading(view->engineView())) {
      return false;
    }
  }
  return Clock::now() - lastLine_ >= (starting.empty() ? kQuiet : kQuietBeforeStart);
}

std::optional<int> JourneyPlayer::topScreen() const {
  SceneView* scene = platform_ ? ShellControls::topScene(*platform_) : nullptr;
  if (!scene) {
    return std::nullopt;
  }
  return scene->screen();
}

EngineWebView* JourneyPlayer::topView(bool menu) const {
  SceneView* scene = platform_ ? ShellControls::topScene(*platform_) : nullptr;
  if (!scene) {
    return nullptr;
  }
  return menu ? scene->controls().menu : scene->page();
}

std::optional<std::string> JourneyPlayer::execute(const Command& c) {
  switch (c.kind) {
    case CommandKind::Device:
    case CommandKind::Os:
    case CommandKind::Size:
    case CommandKind::Network:
    case CommandKind::Tracking:
    case CommandKind::Adid:
    case CommandKind::UserAgent:
    case CommandKind::Title:
    case CommandKind::Loads:
    case CommandKind::Wait:
    case CommandKind::Style:
      return world(c);
    case CommandKind::Shot:
      return shot(c);
    case CommandKind::Launch: {
      if (launched_) {
        return "the app is already launched";
      }
      launched_ = true;
      std::optional<std::string> address;
      if (c.launchUrl) {
        address = c.text;
      }
      if (!hooks_.launch(world_, c.payload, address)) {
        return "the app cannot be launched";
      }
      // Launched as on the phone: in use, unless an alert has the focus,
      // with the root view of the journey's size.
      awaitActive("the app did not become active after its launch");
      if (root_) {
        fit_ = {};
        condition_ = [this, active = std::move(condition_)] { return active() && rootFits(); };
      }
      return std::nullopt;
    }
    case CommandKind::Tap:
    case CommandKind::Finish:
    case CommandKind::Fail:
    case CommandKind::Button:
    case CommandKind::Pull:
    case CommandKind::NavBack:
    case CommandKind::Rotate:
    case CommandKind::Alert:
      return reader(c);
    case CommandKind::Push:
    case CommandKind::Token:
    case CommandKind::TokenFail:
    case CommandKind::Open:
    case CommandKind::Resign:
    case CommandKind::Background:
    case CommandKind::Foreground:
    case CommandKind::Active:
    case CommandKind::Terminate:
    case CommandKind::Memory:
      return system(c);
    case CommandKind::Expect:
    case CommandKind::ExpectNo:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> JourneyPlayer::world(const Command& c) {
  switch (c.kind) {
    case CommandKind::Device:
    case CommandKind::Size: {
      int width = c.kind == CommandKind::Size                    ? static_cast<int>(c.number)
                  : c.idiom == platform::UserInterfaceIdiom::Pad ? 768
                                                                 : 320;
      int height = c.kind == CommandKind::Size                    ? static_cast<int>(c.number2)
                   : c.idiom == platform::UserInterfaceIdiom::Pad ? 1024
                                                                  : 568;
      root_ = std::make_pair(width, height);
      if (!launched_) {
        world_.windowSize = root_;
        return std::nullopt;
      }
      return resize();
    }
    case CommandKind::Os:
      if (launched_) {
        // What the app reads from then on.
        platform_->device().setSystemVersion(c.text);
        return std::nullopt;
      }
      world_.platform.systemVersion = c.text;
      return std::nullopt;
    case CommandKind::Network: {
      using platform::sim::NetworkState;
      NetworkCondition condition = NetworkCondition::Full;
      switch (c.network) {
        case NetworkState::Online:
          condition = NetworkCondition::Full;
          break;
        case NetworkState::Offline:
          condition = NetworkCondition::Offline;
          break;
        case NetworkState::NeedsConnection:
          condition = NetworkCondition::Limited;
          break;
        case NetworkState::Broken:
          // The monitor cannot be asked: the query fails.
          condition = NetworkCondition::Unknown;
          break;
      }
      if (!launched_) {
        world_.platform.network = condition;
        return std::nullopt;
      }
      // As when the monitor reports it: the app's next query reads it.
      if (!platform_->setNetworkCondition(condition)) {
        return std::string("the app reads GLib's network monitor, which the journey cannot change");
      }
      return std::nullopt;
    }
    case CommandKind::UserAgent:
      if (!WebEngine::isSendableUserAgent(c.text)) {
        // The text itself is not repeated: it may hold a line break.
        return "the engine sends an agent of 1 to " + std::to_string(WebEngine::kLongestUserAgent) +
               " bytes in a User-Agent header's form (products such as Name/1.0 and comments in "
               "parentheses, blanks only between them, no control character, letters outside "
               "ASCII only in comments and only Latin-1's)";
      }
      if (launched_) {
        platform_->engine().setDefaultUserAgent(c.text);
        return std::nullopt;
      }
      world_.platform.userAgent = c.text;
      return std::nullopt;
    case CommandKind::Tracking:
    case CommandKind::Adid:
      if (c.kind == CommandKind::Tracking) {
        world_.platform.advertising->environment = c.flag ? "on" : "off";
      } else {
        world_.platform.advertising->identifier = c.text;
      }
      // After the launch the app reads the new settings at its next
      // question, as after a change in the system's settings.
      if (platform_) {
        platform_->advertising().replacePlaces(*world_.platform.advertising);
      }
      return std::nullopt;
    case CommandKind::Title:
      // What the engine then reads from the page is its own title of it.
      return hooks_.pageTitle(c.text, c.text2);
    case CommandKind::Loads:
      manualLoads_ = c.loadMode == platform::sim::LoadMode::Manual;
      hooks_.holdLoads(manualLoads_);
      return std::nullopt;
    case CommandKind::Wait:
      // Before the launch there is no clock yet: the time passed is given
      // to it when the platform stands, before the app reads it.
      if (!platform_) {
        waitedBeforeLaunch_ += c.number;
        return std::nullopt;
      }
      platform_->clock().moveOn(c.number);
      return std::nullopt;
    case CommandKind::Style:
      return style(c);
    default:
      return notOnShell(commandName(c.kind));
  }
}

std::optional<std::string> JourneyPlayer::resize() {
  if (!platform_ || !platform_->context().window) {
    return "the app has no window";
  }
  // The root view is measured as the window shows it: a hidden one would
  // keep the step waiting to its bound.
  if (!gtk_widget_get_visible(GTK_WIDGET(platform_->context().window->gtkWindow()))) {
    return notOnShell("a new size for the root view while the window is hidden");
  }
  closeShareSheet();
  fit_ = {};
  condition_ = [this] { return rootFits(); };
  conditionWhat_ = "the window did not take a root view of " + std::to_string(root_->first) + "x" +
                   std::to_string(root_->second);
  return std::nullopt;
}

bool JourneyPlayer::rootFits() {
  AppWindow* window = platform_ ? platform_->context().window : nullptr;
  SceneView* scene = window ? window->stack().topScene() : nullptr;
  if (!scene || !gtk_widget_get_mapped(scene->widget())) {
    return false;
  }
  const std::pair<int, int> shown{gtk_widget_get_width(scene->widget()),
                                  gtk_widget_get_height(scene->widget())};
  if (shown == *root_) {
    return true;
  }
  // Where the window cannot take the size (its contents' least width), the
  // idiom and the orientation are what the app reads.
  const auto shape = [](std::pair<int, int> size) {
    return std::make_pair(WindowShape::idiomForSize(size.first, size.second),
                          WindowShape::orientationForSize(size.first, size.second));
  };
  const auto now = Clock::now();
  if (fit_.asks > 0 && shown == fit_.shownWhenAsked) {
    // Not laid out anew yet, or the window keeps the size it has.
    return now - fit_.askedAt > kFitPatience && shape(shown) == shape(*root_);
  }
  if (fit_.asks >= kMostFitAsks) {
    return shape(shown) == shape(*root_);
  }
  // The window around the root view: its header bar and its frame.
  int width = 0;
  int height = 0;
  gtk_window_get_default_size(window->gtkWindow(), &width, &height);
  gtk_window_set_default_size(window->gtkWindow(), width + root_->first - shown.first,
                              height + root_->second - shown.second);
  fit_.asks += 1;
  fit_.shownWhenAsked = shown;
  fit_.askedAt = now;
  return false;
}

std::optional<std::string> JourneyPlayer::rotate(const Command& c) {
  if (std::abs(c.number - AppWindow::kTurnSeconds) > 1e-9) {
    return "rotate over " + platform::trace::number(c.number) +
           " seconds cannot be carried out on the Linux shell: a desktop turns a window with no "
           "duration, and the app is told " +
           platform::trace::number(AppWindow::kTurnSeconds);
  }
  AppWindow* window = platform_->context().window;
  SceneView* scene = window ? window->stack().topScene() : nullptr;
  if (!root_) {
    // The root view as the window shows it now.
    if (!scene || !gtk_widget_get_mapped(scene->widget())) {
      return "the app's window shows no screen to turn";
    }
    root_ = std::make_pair(gtk_widget_get_width(scene->widget()),
                           gtk_widget_get_height(scene->widget()));
  }
  using platform::InterfaceOrientation;
  const bool landscape = root_->first > root_->second;
  bool turned = landscape;
  switch (c.orientation) {
    case InterfaceOrientation::Portrait:
    case InterfaceOrientation::PortraitUpsideDown:
      turned = false;
      break;
    case InterfaceOrientation::LandscapeLeft:
    case InterfaceOrientation::LandscapeRight:
      turned = true;
      break;
    case InterfaceOrientation::Unknown:
      // A window has a shape, never an unknown one: it stays as it is.
      break;
  }
  if (turned == landscape) {
    // Already that way round: the desktop tells the app of no turn.
    return std::nullopt;
  }
  // The root view's width and height swap; the window tells the app of the
  // turn first, then lays itself out anew.
  root_ = std::make_pair(root_->second, root_->first);
  return resize();
}

void JourneyPlayer::awaitActive(std::string what) {
  condition_ = [this] {
    return platform_ && (platform_->application().applicationState() == ApplicationState::Active ||
                         platform_->alerts().showingDialog() != nullptr);
  };
  conditionWhat_ = std::move(what);
}

std::optional<std::string> JourneyPlayer::needsRunningApp() const {
  if (!launched_ || !platform_) {
    return "the app is not launched yet";
  }
  if (terminated_) {
    return "the app has terminated";
  }
  if (exitStatus_) {
    return "the app has ended with status " + std::to_string(*exitStatus_);
  }
  return std::nullopt;
}

std::optional<std::string> JourneyPlayer::reader(const Command& c) {
  if (auto why = needsRunningApp()) {
    return why;
  }
  // The demo site answering a load is no use of the window.
  if (c.kind != CommandKind::Finish && c.kind != CommandKind::Fail) {
    closeShareSheet();
  }
  if (c.kind == CommandKind::Alert) {
    if (!platform_->alerts().showingDialog()) {
      return "no alert is showing";
    }
    if (!platform_->alerts().respond(c.text)) {
      return "the alert has no button \"" + c.text + "\"";
    }
    // The dialog closes and the window has the focus again, as a window
    // manager hands it back (a bare display has none to do it).
    if (AppWindow* window = platform_->context().window) {
      presentNow(window->gtkWindow());
    }
    condition_ = [this] {
      return platform_->alerts().showingDialog() != nullptr ||
             platform_->application().applicationState() == ApplicationState::Active;
    };
    conditionWhat_ = "the window did not get the focus back from the alert";
    return std::nullopt;
  }
  if (c.kind == CommandKind::NavBack) {
    GtkWidget* back = ShellControls::find(*platform_, "navback");
    if (!back) {
      return "there is no screen to go back from";
    }
    g_signal_emit_by_name(back, "clicked");
    return std::nullopt;
  }
  if (c.kind == CommandKind::Rotate) {
    return rotate(c);
  }
  const std::optional<int> top = topScreen();
  if (!top) {
    return "no screen is showing";
  }
  switch (c.kind) {
    case CommandKind::Tap:
      return tap(c);
    case CommandKind::Button:
      return press(buttonWord(c.button), *top);
    case CommandKind::Pull: {
      EngineWebView* page = topView(false);
      if (!page || !page->refreshControl()) {
        return "screen " + std::to_string(*top) + " has no refresh control";
      }
      // The window's refresh (F5, Ctrl+R), which starts the pull's refresh.
      gtk_widget_activate_action(GTK_WIDGET(platform_->context().window->gtkWindow()),
                                 "win.refresh", nullptr);
      awaitLine("refresh " + std::to_string(*top) + " ", "the refresh's end");
      return std::nullopt;
    }
    case CommandKind::Finish:
    case CommandKind::Fail:
      return endLoad(c, *top);
    default:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> JourneyPlayer::endLoad(const Command& c, int screen) {
  if (!manualLoads_) {
    return std::string("no load is pending: loads are not manual");
  }
  const bool menu = c.view == platform::sim::WebViewRole::Menu;
  const std::string label = std::to_string(screen) + (menu ? " menu" : " page");
  // The view's pending load: its last start with no end after it.
  std::optional<std::string> pending;
  for (const std::string& line : lines_) {
    if (startsWith(line, "start " + label + " \"")) {
      const std::size_t open = line.find('"');
      pending = line.substr(open + 1, line.size() - open - 2);
    } else if (startsWith(line, "finish " + label + " ") ||
               startsWith(line, "fail " + label + " ")) {
      pending.reset();
    }
  }
  if (!pending) {
    return "no load is pending in the " + std::string(menu ? "menu" : "page") +
           " web view of screen " + std::to_string(screen);
  }
  hooks_.releaseLoad(*pending, c.kind == CommandKind::Finish);
  const std::size_t from = stepStart_;
  condition_ = [this, label, from] {
    for (std::size_t i = from; i < lines_.size(); ++i) {
      if (startsWith(lines_[i], "finish " + label + " ") ||
          startsWith(lines_[i], "fail " + label + " ")) {
        return true;
      }
    }
    return false;
  };
  conditionWhat_ = "the load of the " + label + " web view did not end";
  return std::nullopt;
}

std::optional<std::string> JourneyPlayer::press(const std::string& word, int screen) {
  GtkWidget* button = ShellControls::find(*platform_, word);
  const std::string number = std::to_string(screen);
  if (!button) {
    return "screen " + number + " has no " + word + " control";
  }
  // A disabled control ignores the tap, as on the device.
  if (!gtk_widget_is_sensitive(button)) {
    return std::nullopt;
  }
  EngineWebView* page = topView(false);
  const bool historyStep =
      page && (word == "back" ? webkit_web_view_can_go_back(page->engineView())
                              : webkit_web_view_can_go_forward(page->engineView()));
  if ((word == "back" || word == "forward") && historyStep) {
    awaitLine("ask " + number + " page ", "the engine's question about the history step");
  } else if (word == "back") {
    // With nothing to go back to, the article screen leaves.
    awaitLine("pop " + number, "the screen leaving");
  } else if (word == "share") {
    awaitLine("share " + number + " ", "the share sheet");
  }
  g_signal_emit_by_name(button, "clicked");
  return std::nullopt;
}

std::optional<std::string> JourneyPlayer::tap(const Command& c) {
  const bool menu = c.view == platform::sim::WebViewRole::Menu;
  const int screen = *topScreen();
  EngineWebView* view = topView(menu);
  const std::string label = std::to_string(screen) + (menu ? " menu" : " page");
  if (!view) {
    return "screen " + std::to_string(screen) + " has no " + (menu ? "menu" : "page") + " web view";
  }
  const std::string address = nlohmann::json(c.text).dump();
  // A link of the shell's own at the top of the page, over everything the
  // page shows: the reader's tap lands on it.
  const std::string placeLink =
      "var o=document.getElementById('fjordpost-journey-link');if(o){o.remove();}"
      "var a=document.createElement('a');a.id='fjordpost-journey-link';a.href=u;"
      "a.textContent='\\u00a0';a.style.cssText='position:fixed;left:0;top:0;width:100%;"
      "height:48px;display:block;z-index:2147483647;margin:0;padding:0;border:0;"
      "background:transparent';(document.body||document.documentElement).appendChild(a);";
  // A form of the shell's own, sent with a press on its button: the app's
  // address exactly, as a form posts to its action.
  const std::string placeForm =
      "var o=document.getElementById('fjordpost-journey-link');if(o){o.remove();}"
      "var f=document.createElement('form');f.id='fjordpost-journey-link';f.method='post';"
      "f.action=u;f.style.cssText='position:fixed;left:0;top:0;width:100%;height:48px;"
      "z-index:2147483647;margin:0;padding:0;border:0';var a=document.createElement('button');"
      "a.type='submit';a.textContent='\u00a0';a.style.cssText='width:100%;height:48px;"
      "margin:0;padding:0;border:0;background:transparent';f.appendChild(a);"
      "(document.body||document.documentElement).appendChild(f);";
  // A real press where the view shows. The page under the open menu or
  // under the failure panel, and the closed menu, cannot be pressed: they
  // get a click from the page's own script (the same type, without the
  // reader's gesture).
  EngineWebView* menuView = topView(true);
  const FailedPagePanel* failed = view->failedPage();
  const bool covered =
      (!menu && menuView && !menuView->isHidden()) || (failed && failed->isShown());
  const bool pressable = !covered && !view->isHidden() && gtk_widget_get_mapped(view->widget());
  const std::string place =
      "var r=a.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];";
  std::string script;
  bool pointer = false;
  switch (c.navigationType) {
    case platform::NavigationType::LinkClicked:
      pointer = pressable;
      script = "(function(u){" + placeLink + (pointer ? place : "a.click();return true;") + "})(" +
               address + ")";
      break;
    case platform::NavigationType::FormSubmitted:
      pointer = pressable;
      script = "(function(u){" + placeForm + (pointer ? place : "f.requestSubmit();return true;") +
               "})(" + address + ")";
      break;
    case platform::NavigationType::Other:
      script = "(function(u){window.location.href=u;return true;})(" + address + ")";
      break;
    case platform::NavigationType::BackForward:
    case platform::NavigationType::Reload:
    case platform::NavigationType::FormResubmitted:
      return engineNavigation(c, *view, label);
    default:
      return "tap with navigation type " + std::to_string(static_cast<int>(c.navigationType)) +
             " cannot be carried out on the Linux shell: the engine makes no such navigation";
  }
  awaitLine("ask " + label + " ", "the engine's question about " + c.text);
  webkit_web_view_evaluate_javascript(view->engineView(), script.c_str(), -1, nullptr, nullptr,
                                      cancellable_.get(), pointer ? onTapPlace : nullptr, this);
  return std::nullopt;
}

std::optional<std::string> JourneyPlayer::engineNavigation(const Command& c, EngineWebView& view,
                                                           const std::string& label) {
  WebKitWebView* engine = view.engineView();
  const std::string where = "the " + label.substr(label.find(' ') + 1) + " web view of screen " +
                            label.substr(0, label.find(' '));
  if (c.navigationType == platform::NavigationType::BackForward) {
    // The engine's own step through the view's history, as its back and
    // forward do, to the page the reader went through before.
    WebKitBackForwardListItem* item = historyItemAt(engine, c.text);
    if (!item) {
      return "the history of " + where + " has no page at " + c.text + " to step to";
    }
    webkit_web_view_go_to_back_forward_list_item(engine, item);
  } else {
    // The engine's reload of the page shown; of a page a form posted, it
    // posts the form again, and says so.
    const char* shown = webkit_web_view_get_uri(engine);
    if (!engineShows(shown, c.text)) {
      return std::string(c.navigationType == platform::NavigationType::Reload ? "reload"
                                                                              : "resubmit") +
             " of " + c.text + ": only the page shown reloads, and " + where + " shows " +
             (shown ? shown : "no page");
    }
    webkit_web_view_reload(engine);
  }
  // The engine names the navigation's type itself: the step holds only
  // when it is the journey's.
  const std::string ask = "ask " + label + " ";
  const std::string wanted = platform::trace::navigationTypeWord(c.navigationType);
  const std::size_t from = stepStart_;
  awaitLine(ask, "the engine's question about " + c.text);
  condition_ = [this, ask, wanted, from, text = c.text] {
    for (std::size_t i = from; i < lines_.size(); ++i) {
      if (!startsWith(lines_[i], ask)) {
        continue;
      }
      const std::string rest = lines_[i].substr(ask.size());
      const std::string type = rest.substr(0, rest.find(' '));
      if (type == wanted) {
        return true;
      }
      stepFailure_ =
          wanted == "resubmit" && type == "reload"
              ? "resubmit of " + text +
                    ": the page did not come from a posted form (the engine reloads it as a reload)"
              : "the engine asks about " + text + " as " + type + ", not as " + wanted;
      return false;
    }
    return false;
  };
  conditionWhat_ = "the engine did not ask about " + c.text;
  return std::nullopt;
}

void JourneyPlayer::onTapPlace(GObject* source, GAsyncResult* result, gpointer data) {
  const ScriptAnswer answer(source, result);
  if (!answer.answered()) {
    if (!answer.cancelled()) {
      static_cast<JourneyPlayer*>(data)->stepFailure_ = "the page could not take the tap";
    }
    return;
  }
  auto* self = static_cast<JourneyPlayer*>(data);
  const auto place = answer.point();
  if (!place) {
    self->stepFailure_ = "the page gave no place for the tap";
    return;
  }
  std::string why = PointerClick::at(GTK_WIDGET(source), place->first, place->second);
  if (!why.empty()) {
    self->stepFailure_ = why;
  }
}

std::optional<std::string> JourneyPlayer::system(const Command& c) {
  if (auto why = needsRunningApp()) {
    return why;
  }
  DesktopApplication& application = platform_->application();
  AppWindow* window = platform_->context().window;
  // The window's own changes of state, which a reader makes with the sheet
  // closed.
  if (c.kind == CommandKind::Background || c.kind == CommandKind::Foreground ||
      c.kind == CommandKind::Resign || c.kind == CommandKind::Active) {
    closeShareSheet();
  }
  switch (c.kind) {
    case CommandKind::Push:
      hooks_.push(*c.payload);
      return std::nullopt;
    case CommandKind::Open:
      hooks_.open(c.text);
      return std::nullopt;
    case CommandKind::Token:
      hooks_.registration(c.bytes);
      return std::nullopt;
    case CommandKind::TokenFail:
      hooks_.registration(std::nullopt);
      return std::nullopt;
    case CommandKind::Background:
      if (!window) {
        return "the app has no window";
      }
      // The desktop hides the window (minimised, or another workspace).
      gtk_widget_set_visible(GTK_WIDGET(window->gtkWindow()), FALSE);
      condition_ = [&application] {
        return application.applicationState() == ApplicationState::Background;
      };
      conditionWhat_ = "the app did not go to the background";
      return std::nullopt;
    case CommandKind::Foreground:
      if (!window) {
        return "the app has no window";
      }
      presentNow(window->gtkWindow());
      awaitActive("the app did not come to the foreground");
      return std::nullopt;
    case CommandKind::Resign:
      if (!window) {
        return "the app has no window";
      }
      // Another window comes in front and takes the focus.
      if (!inFront_) {
        inFront_ = gtk_window_new();
        gtk_window_set_title(GTK_WINDOW(inFront_), "In front");
        gtk_window_set_default_size(GTK_WINDOW(inFront_), 200, 100);
      }
      presentNow(GTK_WINDOW(inFront_));
      condition_ = [&application] {
        return application.applicationState() != ApplicationState::Active;
      };
      conditionWhat_ = "the app did not lose the focus";
      return std::nullopt;
    case CommandKind::Active:
      if (!window) {
        return "the app has no window";
      }
      if (inFront_) {
        gtk_window_destroy(GTK_WINDOW(inFront_));
        inFront_ = nullptr;
      }
      presentNow(window->gtkWindow());
      condition_ = [&application] {
        return application.applicationState() == ApplicationState::Active;
      };
      conditionWhat_ = "the app did not become active";
      return std::nullopt;
    case CommandKind::Memory:
      hooks_.memory();
      return std::nullopt;
    case CommandKind::Terminate:
      terminated_ = true;
      hooks_.terminate();
      return std::nullopt;
    default:
      return notOnShell(commandName(c.kind));
  }
}

void JourneyPlayer::closeShareSheet() {
  if (!platform_) {
    return;
  }
  DialogShareSheet& sheet = platform_->shareSheet();
  if (sheet.showingDialog() || sheet.showingPopover()) {
    sheet.respond("cancel");
  }
}

std::optional<std::string> JourneyPlayer::style(const Command& c) {
  // What the desktop asks the app for: dark or light, or its own choice
  // again (on a bare display that is light).
  AdwStyleManager* manager = adw_style_manager_get_default();
  using fjordpost::journey::DesktopStyle;
  switch (c.style) {
    case DesktopStyle::Dark:
      adw_style_manager_set_color_scheme(manager, ADW_COLOR_SCHEME_FORCE_DARK);
      break;
    case DesktopStyle::Light:
      adw_style_manager_set_color_scheme(manager, ADW_COLOR_SCHEME_FORCE_LIGHT);
      break;
    case DesktopStyle::System:
      adw_style_manager_set_color_scheme(manager, ADW_COLOR_SCHEME_DEFAULT);
      return std::nullopt;
  }
  const bool dark = c.style == DesktopStyle::Dark;
  condition_ = [manager, dark] { return adw_style_manager_get_dark(manager) == dark; };
  conditionWhat_ = "the window did not take the style";
  return std::nullopt;
}

std::optional<std::string> JourneyPlayer::shot(const Command& c) {
  shot_.reset();
  if (!shots_) {
    return std::nullopt;
  }
  if (auto why = needsRunningApp()) {
    return why;
  }
  shotTaken_ = false;
  shot_ = std::make_unique<JourneyShot>(*platform_, *shots_ / (c.text + ".png"),
                                        [this](std::optional<std::string> failure) {
                                          if (failure) {
                                            stepFailure_ = "shot: " + *failure;
                                          }
                                          shotTaken_ = true;
                                        });
  condition_ = [this] { return shotTaken_; };
  conditionWhat_ = "the window was not drawn for the shot " + c.text;
  shot_->take();
  return std::nullopt;
}

}  // namespace platform::gtk
