// The journey player's desktop around the app: the app's menu and its items,
// the window closed or minimised by the desktop, the reader's Quit, the
// newsroom publishing on the demo's backend, programs outside the app, and
// the checks of what the app left (its windows, the demo site's requests).
#include <filesystem>

#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/journey/JourneyPlayer.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/trace/AppLines.h"

namespace platform::gtk {

using fjordpost::journey::CommandKind;
using fjordpost::journey::JourneyCommand;
using fjordpost::journey::PublishWait;

GtkWidget* JourneyPlayer::appMenuButton() const {
  AppWindow* window = platform_ ? platform_->context().window : nullptr;
  if (!window) {
    return nullptr;
  }
  // The one menu button of the window's header bar.
  std::vector<GtkWidget*> todo{GTK_WIDGET(window->gtkWindow())};
  while (!todo.empty()) {
    GtkWidget* widget = todo.back();
    todo.pop_back();
    if (GTK_IS_MENU_BUTTON(widget)) {
      return widget;
    }
    for (GtkWidget* child = gtk_widget_get_first_child(widget); child;
         child = gtk_widget_get_next_sibling(child)) {
      todo.push_back(child);
    }
  }
  return nullptr;
}

void JourneyPlayer::closeAppMenu() {
  if (GtkWidget* button = appMenuButton()) {
    gtk_menu_button_popdown(GTK_MENU_BUTTON(button));
  }
}

JourneyPlayer::Outcome JourneyPlayer::appMenu() {
  closeShareSheet();
  GtkWidget* button = appMenuButton();
  if (!button) {
    return "the app has no window, so no app menu";
  }
  gtk_menu_button_popup(GTK_MENU_BUTTON(button));
  condition_ = [this] {
    GtkWidget* menu = appMenuButton();
    GtkPopover* popover = menu ? gtk_menu_button_get_popover(GTK_MENU_BUTTON(menu)) : nullptr;
    return popover && gtk_widget_get_mapped(GTK_WIDGET(popover));
  };
  conditionWhat_ = "the app's menu did not open";
  return std::nullopt;
}

// The menu's items are the application's actions: choosing one closes the
// menu, as its click does.

JourneyPlayer::Outcome JourneyPlayer::receiver(bool on) {
  closeShareSheet();
  closeAppMenu();
  GActionGroup* actions = G_ACTION_GROUP(platform_->context().gtkApplication);
  g_action_group_change_action_state(actions, "receive-when-closed", g_variant_new_boolean(on));
  condition_ = [actions, on] {
    g_autoptr(GVariant) state = g_action_group_get_action_state(actions, "receive-when-closed");
    return state && g_variant_get_boolean(state) == on;
  };
  conditionWhat_ = std::string("the receiver setting did not turn ") + (on ? "on" : "off");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::signOut() {
  closeShareSheet();
  closeAppMenu();
  if (!platform_->context().window) {
    return "the app has no window, so no app menu";
  }
  g_action_group_activate_action(G_ACTION_GROUP(platform_->context().gtkApplication), "sign-out",
                                 nullptr);
  // Its question shows: `alert` answers it.
  condition_ = [this] { return platform_->alerts().showingDialog() != nullptr; };
  conditionWhat_ = "signing out asked no question";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::close() {
  closeShareSheet();
  AppWindow* window = platform_->context().window;
  if (!window) {
    return "the app has no window";
  }
  gtk_window_close(window->gtkWindow());
  // With the receiver setting on the window and its web views go; with it
  // off closing is Quit, and the app's end plays the rest (appQuit).
  awaitLine(platform::trace::receiverOn(), "the window going, the receiver left");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::minimise() {
  closeShareSheet();
  AppWindow* window = platform_->context().window;
  if (!window) {
    return "the app has no window";
  }
  gtk_window_minimize(window->gtkWindow());
  condition_ = [&application = platform_->application()] {
    return application.applicationState() == ApplicationState::Background;
  };
  conditionWhat_ =
      "the app did not go to the background (a display without a window manager minimises "
      "nothing)";
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::quit() {
  closeShareSheet();
  // "Avslutt" in the app's menu, Ctrl+Q: the application's shutdown, after
  // which the rest of the journey is its checks (appQuit).
  g_action_group_activate_action(G_ACTION_GROUP(platform_->context().gtkApplication), "quit",
                                 nullptr);
  condition_ = [] { return false; };
  conditionWhat_ = "the app did not quit";
  return std::nullopt;
}

void JourneyPlayer::awaitStream(std::function<bool()> send, std::size_t until, std::string what) {
  // The stream brings what the journey published in order, so the step's
  // own messages are in once it has brought everything before them too
  // (the rest of an earlier flood, say).
  // The app's stream may not listen on the backend yet: the publication
  // goes out once it does, within the step's bound.
  condition_ = [this, send = std::move(send), sent = false, until]() mutable {
    if (!sent) {
      sent = send();
      return false;
    }
    // An alert the push raised has the focus before the journey goes on,
    // so that the next push finds the app away, as a reader's would.
    const bool alertFocused =
        !platform_->alerts().showingDialog() ||
        platform_->application().applicationState() != ApplicationState::Active;
    return hooks_.streamEvents() >= until && alertFocused;
  };
  conditionWhat_ = std::move(what);
}

JourneyPlayer::Outcome JourneyPlayer::publish(const std::vector<std::string>& payloads,
                                              const std::string& sequence, PublishWait wait) {
  if (!hooks_.publish || !hooks_.streamEvents) {
    return "there is no backend to publish on";
  }
  const std::size_t until = published_ + (wait == PublishWait::First ? 1 : payloads.size());
  published_ += payloads.size();
  awaitStream([this, payloads, sequence] { return hooks_.publish(payloads, sequence); }, until,
              "the app's push stream did not bring what was published");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::withdraw(const std::string& sequence) {
  if (!hooks_.withdraw || !hooks_.streamEvents) {
    return "there is no backend to withdraw on";
  }
  published_ += 1;
  awaitStream([this, sequence] { return hooks_.withdraw(sequence); }, published_,
              "the app's push stream did not bring the withdrawal");
  return std::nullopt;
}

JourneyPlayer::Outcome JourneyPlayer::waitFile(const std::string& file) {
  condition_ = [file] {
    std::error_code error;
    return std::filesystem::exists(file, error);
  };
  conditionWhat_ = "no file " + file + " (another program makes it)";
  return std::nullopt;
}

JourneyPlayer::PlatformCheck JourneyPlayer::check(const JourneyCommand& check) {
  if (check.kind == CommandKind::ExpectWindowless) {
    const guint windows = g_list_model_get_n_items(gtk_window_get_toplevels());
    if (windows != 0) {
      return PlatformCheck::failed("expected no window and no web view, but " +
                                   std::to_string(windows) + " window" +
                                   (windows == 1 ? " is" : "s are") + " open");
    }
    if (platform_ && platform_->engine().holdsProcess()) {
      return PlatformCheck::failed(
          "expected no window and no web view, but the engine still holds its "
          "web views");
    }
    return {};
  }
  if (!hooks_.requestMade) {
    return PlatformCheck::cannot("expect-request needs the demo site");
  }
  if (hooks_.requestMade(check.text, check.text2, check.header)) {
    return {};
  }
  std::string asked = check.text + " \"" + check.text2 + "\"";
  if (check.header) {
    asked += " with " + check.header->first + ": " + check.header->second;
  }
  return PlatformCheck::failed("expected a request " + asked + " in the demo site's log");
}

}  // namespace platform::gtk
