// The journey player's desktop: push, addresses handed to the app, the push
// registration's answer, the window's states, memory pressure and the
// shutdown, each through the entry point the desktop uses.
#include "platform/gtk/journey/JourneyPlayer.h"

#include "platform/gtk/window/AppWindow.h"

namespace platform::gtk {

JourneyPlayer::Outcome JourneyPlayer::push(const Payload& payload) {
  hooks_.push(payload);
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::open(const std::string& written) {
  hooks_.open(written);
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::token(const std::vector<std::uint8_t>& bytes) {
  hooks_.registration(bytes);
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::tokenFail() {
  hooks_.registration(std::nullopt);
  return std::nullopt;
}

// The window's own changes of state, which a reader makes with the share
// sheet closed.

JourneyPlayer::Outcome JourneyPlayer::background() {
  closeShareSheet();
  AppWindow* window = platform_->context().window;
  if (!window) {
    return "the app has no window";
  }
  // The desktop hides the window (minimised, or another workspace).
  gtk_widget_set_visible(GTK_WIDGET(window->gtkWindow()), FALSE);
  // Once there, the step is done: the desktop may bring the window back at
  // once (a notification chosen), before the step has settled.
  condition_ = [&application = platform_->application(), went = false]() mutable {
    went = went || application.applicationState() == ApplicationState::Background;
    return went;
  };
  conditionWhat_ = "the app did not go to the background";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::foreground(StepEnd end) {
  closeShareSheet();
  AppWindow* window = platform_->context().window;
  if (!window) {
    return "the app has no window";
  }
  presentNow(window->gtkWindow());
  if (end == StepEnd::AtOnce) {
    // The reader brings the window back and goes on in the same moment:
    // the next command meets a window whose return the desktop has not
    // told the app of yet, as when it is quit or closed at once.
    stepEnd_ = end;
    return std::nullopt;
  }
  awaitActive("the app did not come to the foreground");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::resign() {
  closeShareSheet();
  if (!platform_->context().window) {
    return "the app has no window";
  }
  // Another window comes in front and takes the focus.
  if (!inFront_) {
    inFront_ = gtk_window_new();
    gtk_window_set_title(GTK_WINDOW(inFront_), "In front");
    gtk_window_set_default_size(GTK_WINDOW(inFront_), 200, 100);
  }
  presentNow(GTK_WINDOW(inFront_));
  condition_ = [&application = platform_->application()] {
    return application.applicationState() != ApplicationState::Active;
  };
  conditionWhat_ = "the app did not lose the focus";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::active() {
  closeShareSheet();
  AppWindow* window = platform_->context().window;
  if (!window) {
    return "the app has no window";
  }
  if (inFront_) {
    gtk_window_destroy(GTK_WINDOW(inFront_));
    inFront_ = nullptr;
  }
  presentNow(window->gtkWindow());
  condition_ = [this] {
    return activeAndOffered() || platform_->alerts().showingDialog() != nullptr;
  };
  conditionWhat_ = "the app did not become active";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::memory() {
  hooks_.memory();
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::terminate() {
  terminated_ = true;
  hooks_.terminate();
  return std::nullopt;
}

}  // namespace platform::gtk
