#include "platform/gtk/journey/JourneyPlayer.h"

#include <gdk/x11/gdkx.h>

#include <set>
#include <sstream>

#include "journey/JourneyDefaults.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/journey/JourneyShot.h"
#include "platform/gtk/journey/ShellControls.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/trace/LineForm.h"
#include "platform/trace/WebViewLines.h"

namespace platform::gtk {
namespace {

using fjordpost::journey::JourneyDefaults;
using fjordpost::journey::JourneyStatus;
using platform::trace::Form;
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

// The whole journey, for the play to read line by line.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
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

}  // namespace

JourneyPlayer::JourneyPlayer(std::vector<std::string> lines, JourneyWorld world, JourneyHooks hooks)
    : source_(joined(lines)),
      play_(source_, *this),
      world_(std::move(world)),
      hooks_(std::move(hooks)),
      cancellable_(g_cancellable_new()),
      clock_(std::make_shared<fjordpost::journey::JourneyClock>()) {
  // The journey's world until it says otherwise, as on the simulated
  // platform: its advertising settings, its default agent in place of the
  // engine's, and its clock in place of the system's.
  AdvertisingSettings::Places advertising;
  advertising.environment = JourneyDefaults::kTracking ? "on" : "off";
  advertising.identifier = JourneyDefaults::kAdvertisingIdentifier;
  world_.platform.advertising = advertising;
  if (!world_.platform.userAgent) {
    world_.platform.userAgent = JourneyDefaults::kUserAgent;
  }
  world_.platform.clock = clock_;
  // Online, and a network the journey can change while the app runs.
  if (!world_.platform.network) {
    world_.platform.network = NetworkCondition::Full;
  }
}

JourneyPlayer::~JourneyPlayer() {
  stopFrameWatch();
  stopToolbarWatch();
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

void JourneyPlayer::appQuit() {
  if (finished_) {
    return;
  }
  quit_ = true;
  play_.playChecksOnly("the app has quit");
  finishJourney();
}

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
    self->play_.stop(JourneyStatus::Unreadable, *self->stepFailure_);
    self->finishJourney();
    return G_SOURCE_REMOVE;
  }
  if (self->settled()) {
    self->tick_ = 0;
    self->advance();
    return G_SOURCE_REMOVE;
  }
  if (Clock::now() - self->stepBegan_ > kStepBound) {
    self->tick_ = 0;
    if (self->checkFailure_ && self->condition_ && !self->condition_()) {
      // A check's wait that never came through: the check fails, and the
      // journey goes on.
      self->play_.checkFailed(self->checkFailure_());
      self->advance();
      return G_SOURCE_REMOVE;
    }
    std::string why = "the app keeps loading without end";
    if (self->awaited_) {
      why = "no trace line starting with \"" + self->awaited_->first + "\" (" +
            self->awaited_->second + ")";
    } else if (self->condition_) {
      why = self->conditionWhat_;
    }
    self->play_.stop(JourneyStatus::Unreadable, why);
    self->finishJourney();
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

void JourneyPlayer::advance() {
  while (!finished_) {
    stepStart_ = lines_.size();
    stepBegan_ = Clock::now();
    lastLine_ = stepBegan_;
    awaited_.reset();
    condition_ = nullptr;
    checkFailure_ = nullptr;
    stepFailure_.reset();
    stepEnd_ = StepEnd::Settled;
    stopFrameWatch();
    const bool wasLaunched = launched_;
    if (!play_.step()) {
      finishJourney();
      return;
    }
    if (stepEnd_ == StepEnd::AtOnce) {
      continue;
    }
    // Before the launch only a wait for the world outside takes time.
    if (wasLaunched || launched_ || condition_) {
      // The next line once what this one caused has come through.
      tick_ = g_timeout_add(kTickMilliseconds, onTick, this);
      return;
    }
  }
}

void JourneyPlayer::finishJourney() {
  if (finished_) {
    return;
  }
  finished_ = true;
  std::fflush(stdout);
  if (tick_) {
    g_source_remove(tick_);
    tick_ = 0;
  }
  hooks_.finish(static_cast<int>(*play_.status()));
}

void JourneyPlayer::report(const std::string& line) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", line.c_str());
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
    const std::optional<Form> form = platform::trace::formOf(line);
    if (form == Form::Load) {
      asking.insert(view);
    } else if (form == Form::Ask) {
      asking.erase(view);
      if (platform::trace::askAllowed(line)) {
        starting.insert(view);
      } else {
        starting.erase(view);
      }
    } else if (form == Form::Start || form == Form::Fail || form == Form::Finish) {
      starting.erase(view);
    } else if (form == Form::Pop) {
      // A screen that left answers nothing more.
      for (auto* set : {&asking, &starting}) {
        for (auto it = set->begin(); it != set->end();) {
          it = startsWith(*it, head.screen + " ") ? set->erase(it) : std::next(it);
        }
      }
    } else if (form == Form::External) {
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

JourneyPlayer::Outcome JourneyPlayer::launch(const std::optional<Payload>& push,
                                             const std::optional<std::string>& address) {
  if (launched_) {
    return "the app is already launched";
  }
  launched_ = true;
  if (!hooks_.launch(world_, push, address)) {
    return "the app cannot be launched";
  }
  // Launched as on the phone: in use, unless an alert has the focus,
  // with the root view of the journey's size. Started as the receiver
  // (`--background`), the app shows no window: the launch is over once the
  // one the storyboard made has gone.
  awaitActive("the app did not become active after its launch");
  condition_ = [this, active = std::move(condition_)] {
    return active() || (platform_ && !platform_->context().window);
  };
  if (root_) {
    fit_ = {};
    condition_ = [this, active = std::move(condition_)] { return active() && rootFits(); };
  }
  return std::nullopt;
}

void JourneyPlayer::awaitCheck(std::function<bool()> condition,
                               std::function<std::string()> failure) {
  // Once it held, it holds: the condition may ask the page and take its
  // answer, and the settling asks again.
  condition_ = [held = std::make_shared<bool>(false), condition = std::move(condition)] {
    *held = *held || condition();
    return *held;
  };
  checkFailure_ = std::move(failure);
}

void JourneyPlayer::awaitActive(std::string what) {
  condition_ = [this] {
    return platform_ && (activeAndOffered() || platform_->alerts().showingDialog() != nullptr);
  };
  conditionWhat_ = std::move(what);
}

bool JourneyPlayer::activeAndOffered() const {
  // Kept pushes are offered on the next turn after the activation.
  return platform_->application().applicationState() == ApplicationState::Active &&
         (!hooks_.pushesKept || !hooks_.pushesKept());
}

JourneyPlayer::Outcome JourneyPlayer::appUnavailable() const {
  if (!launched_ || !platform_) {
    return "the app is not launched yet";
  }
  if (quit_) {
    return "the app has quit";
  }
  if (terminated_) {
    return "the app has terminated";
  }
  if (exitStatus_) {
    return "the app has ended with status " + std::to_string(*exitStatus_);
  }
  return std::nullopt;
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

// Gives a window the focus as a window manager does, with the X server's
// time now. A plain present is stamped with the time of the last pointer or
// key event GTK saw; after a real click that time is older than the focus
// change the server made itself when a dialog closed (the focus goes back to
// the root window, stamped with the server's time), and the server ignores a
// focus change older than its last one, so the window would never get the
// focus back.
void JourneyPlayer::presentNow(GtkWindow* window) {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  if (surface && GDK_IS_X11_SURFACE(surface)) {
    gtk_window_present_with_time(window, gdk_x11_get_server_time(surface));
    return;
  }
  gtk_window_present(window);
}

}  // namespace platform::gtk
