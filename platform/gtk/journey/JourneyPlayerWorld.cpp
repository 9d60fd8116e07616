// The journey player's world: the device, the network, the agent, the
// advertising settings, the demo site's pages and loads, the clock, the
// style, the window's shape and its pictures.
#include "platform/gtk/journey/JourneyPlayer.h"

#include <adwaita.h>

#include <cmath>

#include "platform/gtk/journey/JourneyShot.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/gtk/window/WindowShape.h"
#include "platform/trace/TraceFormat.h"

namespace platform::gtk {
namespace {

using Clock = std::chrono::steady_clock;

// The window is sized around the root view the journey gives: asked again
// while the measure is off (a few times at most), and taken as it is once it
// stays put this long after an ask.
constexpr int kMostFitAsks = 4;
constexpr auto kFitPatience = std::chrono::seconds(2);

std::string notOnShell(const std::string& what) {
  return what + " cannot be carried out on the Linux shell yet";
}

}  // namespace

JourneyPlayer::Outcome JourneyPlayer::device(UserInterfaceIdiom idiom) {
  return idiom == UserInterfaceIdiom::Pad ? rootSize(768, 1024) : rootSize(320, 568);
}

JourneyPlayer::Outcome JourneyPlayer::size(double width, double height) {
  return rootSize(static_cast<int>(width), static_cast<int>(height));
}

JourneyPlayer::Outcome JourneyPlayer::rootSize(int width, int height) {
  root_ = std::make_pair(width, height);
  if (!launched_) {
    world_.windowSize = root_;
    return std::nullopt;
  }
  return resize();
}

JourneyPlayer::Outcome JourneyPlayer::os(const std::string& version) {
  if (launched_) {
    // What the app reads from then on.
    platform_->device().setSystemVersion(version);
    return std::nullopt;
  }
  world_.platform.systemVersion = version;
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::network(NetworkState state) {
  NetworkCondition condition = NetworkCondition::Full;
  switch (state) {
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

JourneyPlayer::Outcome JourneyPlayer::userAgent(const std::string& agent) {
  if (!WebEngine::isSendableUserAgent(agent)) {
    // The text itself is not repeated: it may hold a line break.
    return "the engine sends an agent of 1 to " + std::to_string(WebEngine::kLongestUserAgent) +
           " bytes in a User-Agent header's form (products such as Name/1.0 and comments in "
           "parentheses, blanks only between them, no control character, letters outside "
           "ASCII only in comments and only Latin-1's)";
  }
  if (launched_) {
    platform_->engine().setDefaultUserAgent(agent);
    return std::nullopt;
  }
  world_.platform.userAgent = agent;
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::tracking(bool enabled) {
  world_.platform.advertising->environment = enabled ? "on" : "off";
  // After the launch the app reads the new settings at its next question,
  // as after a change in the system's settings.
  if (platform_) {
    platform_->advertising().replacePlaces(*world_.platform.advertising);
  }
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::adid(const std::string& identifier) {
  world_.platform.advertising->identifier = identifier;
  if (platform_) {
    platform_->advertising().replacePlaces(*world_.platform.advertising);
  }
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::title(const std::string& address, const std::string& title) {
  // What the engine then reads from the page is its own title of it.
  return hooks_.pageTitle(address, title);
}

JourneyPlayer::Outcome JourneyPlayer::loads(LoadMode mode) {
  manualLoads_ = mode == LoadMode::Manual;
  hooks_.holdLoads(manualLoads_);
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::wait(double seconds) {
  // The app reads the journey's clock, which no real time moves: before the
  // launch this is the clock the app starts with.
  clock_->moveOn(seconds);
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::resize() {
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

JourneyPlayer::Outcome JourneyPlayer::rotate(InterfaceOrientation orientation, double seconds) {
  closeShareSheet();
  if (std::abs(seconds - AppWindow::kTurnSeconds) > 1e-9) {
    return "rotate over " + platform::trace::number(seconds) +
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
  switch (orientation) {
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

JourneyPlayer::Outcome JourneyPlayer::style(DesktopStyle style) {
  // What the desktop asks the app for: dark or light, or its own choice
  // again (on a bare display that is light).
  AdwStyleManager* manager = adw_style_manager_get_default();
  switch (style) {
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
  const bool dark = style == DesktopStyle::Dark;
  condition_ = [manager, dark] { return adw_style_manager_get_dark(manager) == dark; };
  conditionWhat_ = "the window did not take the style";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::shot(const std::string& name) {
  shot_.reset();
  if (!shots_) {
    return std::nullopt;
  }
  if (auto why = appUnavailable()) {
    return why;
  }
  shotTaken_ = false;
  shot_ = std::make_unique<JourneyShot>(*platform_, *shots_ / (name + ".png"),
                                        [this](std::optional<std::string> failure) {
                                          if (failure) {
                                            stepFailure_ = "shot: " + *failure;
                                          }
                                          shotTaken_ = true;
                                        });
  condition_ = [this] { return shotTaken_; };
  conditionWhat_ = "the window was not drawn for the shot " + name;
  shot_->take();
  return std::nullopt;
}

}  // namespace platform::gtk
