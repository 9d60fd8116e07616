#include "platform/sim/SimPlatform.h"

#include "platform/Window.h"
#include "platform/sim/SimButton.h"
#include "platform/sim/SimNavigationStack.h"
#include "platform/sim/SimRefreshControl.h"
#include "platform/sim/SimToolbar.h"

namespace platform::sim {

SimPlatform::SimPlatform()
    : application_(world_, notificationCenter_),
      device_(world_),
      reachability_(world_),
      advertising_(world_),
      defaults_(world_),
      log_(world_),
      storyboard_(world_),
      // Views made outside any scene (the launch's hidden web view) belong
      // to no screen and write nothing.
      toolkit_(world_, std::nullopt),
      alerts_(world_),
      shareSheet_(world_),
      pushBackend_(world_),
      analytics_(world_),
      audience_(world_),
      platform_{
          application_,   device_,      reachability_, advertising_, defaults_, notificationCenter_,
          world_.clock(), log_,         images_,       storyboard_,  toolkit_,  alerts_,
          shareSheet_,    pushBackend_, analytics_,    audience_},
      entries_(application_, *this) {}

SimPlatform::~SimPlatform() {
  // Screens waiting for release still reach the parts of the platform.
  world_.runLoop().releasePending();
}

bool SimPlatform::launch(ApplicationDelegate& delegate, MainInterface& mainInterface,
                         const std::optional<LaunchOptions>& options) {
  application_.setDelegate(&delegate);
  application_.setState(ApplicationState::Inactive);
  return entries_.launch(delegate, mainInterface, options);
}

bool SimPlatform::start(ApplicationDelegate& delegate, MainInterface& mainInterface,
                        const std::optional<LaunchOptions>& options) {
  const bool answer = launch(delegate, mainInterface, options);
  settle();
  return answer;
}

void SimPlatform::showWindow(Window& window) { window.makeKeyAndVisible(); }

void SimPlatform::becomeActive() { application_.becomeActive(); }

void SimPlatform::answered(AppEntries::Answer callback, bool answer) {
  if (answerListener_) {
    answerListener_(callback, answer);
  }
}

bool SimPlatform::openUrl(const Url& url) {
  ApplicationDelegate* delegate = application_.delegate();
  if (delegate == nullptr) {
    return false;
  }
  return entries_.openAddress(*delegate, url);
}

bool SimPlatform::receiveRemoteNotification(const Payload& payload) {
  ApplicationDelegate* delegate = application_.delegate();
  if (delegate == nullptr) {
    return false;
  }
  if (entries_.deliverPush(*delegate, payload) == EntryRoute::ShowOutside) {
    entries_.openChosenNotification(*delegate, payload);
  }
  return true;
}

bool SimPlatform::registerDeviceToken(std::span<const std::uint8_t> token) {
  ApplicationDelegate* delegate = application_.delegate();
  if (delegate == nullptr) {
    return false;
  }
  delegate->didRegisterForRemoteNotificationsWithDeviceToken(application_, token);
  return true;
}

bool SimPlatform::failRegistration(std::string description) {
  ApplicationDelegate* delegate = application_.delegate();
  if (delegate == nullptr) {
    return false;
  }
  delegate->didFailToRegisterForRemoteNotificationsWithError(application_,
                                                             Error{std::move(description)});
  return true;
}

void SimPlatform::memoryWarning() {
  if (world_.stack == nullptr) {
    return;
  }
  for (ViewController* screen : world_.stack->screens()) {
    screen->didReceiveMemoryWarning();
  }
}

void SimPlatform::rotate(InterfaceOrientation orientation, double duration) {
  if (world_.stack != nullptr) {
    if (ViewController* top = world_.stack->topViewController()) {
      top->willRotateToInterfaceOrientation(orientation, duration);
    }
  }
  world_.orientation = orientation;
  switch (orientation) {
    case InterfaceOrientation::Portrait:
    case InterfaceOrientation::PortraitUpsideDown:
      world_.landscape = false;
      break;
    case InterfaceOrientation::LandscapeLeft:
    case InterfaceOrientation::LandscapeRight:
      world_.landscape = true;
      break;
    case InterfaceOrientation::Unknown:
      break;
  }
  const double width = world_.rootBounds().width;
  for (const auto& [screen, parts] : world_.allParts()) {
    for (SimToolbar* toolbar : parts.toolbars) {
      toolbar->followRootWidth(width);
    }
  }
}

SimWebView* SimPlatform::webView(int screen, WebViewRole role) const {
  const SimScreenParts* parts = world_.findParts(screen);
  if (parts == nullptr) {
    return nullptr;
  }
  switch (role) {
    case WebViewRole::Page:
      return parts->page;
    case WebViewRole::Menu:
      return parts->menu;
    case WebViewRole::Other:
      break;
  }
  return nullptr;
}

namespace {

bool matches(const SimButton& button, ReaderButton wanted) {
  switch (wanted) {
    case ReaderButton::Menu:
      return button.role() == ButtonRole::Plain && button.kind() == trace::BarItemKind::Menu;
    case ReaderButton::Burger:
      return button.role() == ButtonRole::Plain && button.kind() == trace::BarItemKind::Burger;
    case ReaderButton::Logo:
      return button.role() == ButtonRole::Plain && button.kind() == trace::BarItemKind::Logo;
    case ReaderButton::Back:
      return button.role() == ButtonRole::Back;
    case ReaderButton::Forward:
      return button.role() == ButtonRole::Forward;
    case ReaderButton::Share:
      return button.role() == ButtonRole::Share;
  }
  return false;
}

}  // namespace

TapOutcome SimPlatform::tapButton(int screen, ReaderButton wanted) {
  const SimScreenParts* parts = world_.findParts(screen);
  if (parts == nullptr) {
    return TapOutcome::Missing;
  }
  // The newest such control: the logo is made afresh at each appearance.
  for (auto it = parts->buttons.rbegin(); it != parts->buttons.rend(); ++it) {
    if (matches(**it, wanted)) {
      return (*it)->tap() ? TapOutcome::Tapped : TapOutcome::Disabled;
    }
  }
  return TapOutcome::Missing;
}

bool SimPlatform::pullToRefresh(int screen) {
  const SimScreenParts* parts = world_.findParts(screen);
  if (parts == nullptr || parts->refreshControls.empty()) {
    return false;
  }
  return parts->refreshControls.back()->pull();
}

bool SimPlatform::navigateBack() { return world_.stack != nullptr && world_.stack->popOne(); }

}  // namespace platform::sim
