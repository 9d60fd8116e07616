#include "platform/gtk/DesktopApplication.h"

#include <gio/gio.h>

#include <string>

#include "platform/trace/AppLines.h"

namespace platform::gtk {

DesktopApplication::DesktopApplication(TraceSink& trace, NotificationCenter& notifications,
                                       const SystemHandler& handler)
    : trace_(trace), notifications_(notifications), handler_(handler) {}

ApplicationState DesktopApplication::applicationState() const { return lifecycle_.state(); }

void DesktopApplication::setStatusBarStyle(StatusBarStyle style) {
  // The desktop draws no status bar; the header bar is dark already.
  trace_.line(trace::statusbar(style));
}

void DesktopApplication::registerUserNotificationSettings(unsigned types) {
  trace_.line(trace::registerSettings(types));
}

void DesktopApplication::registerForRemoteNotifications() {
  trace_.line(trace::registerRemote());
  if (register_) {
    register_();
  }
}

void DesktopApplication::registerForRemoteNotificationTypes(unsigned types) {
  trace_.line(trace::registerTypes(types));
  if (register_) {
    register_();
  }
}

void DesktopApplication::openURL(const Url& url, const NavigationAction& action) {
  const HandOff decision = handOffs_.consider(url, action);
  if (decision != HandOff::Allowed) {
    // The page's address is the page's own, and may be long: the log names
    // its scheme, cut short, and says why.
    g_debug("a %.32s: address was not handed to the system: %s", url.scheme().value_or("").c_str(),
            handOffReason(decision));
    return;
  }
  trace_.line(trace::external(url.absoluteString()));
  handler_.open(url.absoluteString(), nullptr);
}

void DesktopApplication::exit(int status) {
  trace_.line(trace::exit(status));
  if (exit_) {
    exit_(status);
  }
}

void DesktopApplication::windowFactsChanged(LifecycleTracker::WindowFacts facts) {
  for (LifecycleEvent event : lifecycle_.update(facts)) {
    if (!delegate_) {
      continue;
    }
    switch (event) {
      case LifecycleEvent::WillResignActive:
        delegate_->applicationWillResignActive(*this);
        break;
      case LifecycleEvent::DidEnterBackground:
        delegate_->applicationDidEnterBackground(*this);
        notifications_.postNotification(NotificationName::ApplicationDidEnterBackground);
        break;
      case LifecycleEvent::WillEnterForeground:
        delegate_->applicationWillEnterForeground(*this);
        break;
      case LifecycleEvent::DidBecomeActive:
        delegate_->applicationDidBecomeActive(*this);
        notifications_.postNotification(NotificationName::ApplicationDidBecomeActive);
        break;
    }
    if (lifecycleListener_) {
      lifecycleListener_(event);
    }
  }
}

}  // namespace platform::gtk
