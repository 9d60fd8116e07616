#include "platform/gtk/ReceiverWindow.h"

#include <string>
#include <vector>

#include "platform/Window.h"
#include "platform/gtk/RunningApp.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/trace/AppLines.h"

namespace platform::gtk {
namespace {

// What the desktop shows when it asks the reader, and the command that
// starts the receiver at login.
constexpr const char* kBackgroundReason = "Motta varsler når vinduet er lukket";

std::string programPath() {
  g_autofree gchar* path = g_file_read_link("/proc/self/exe", nullptr);
  return path ? path : "fjordpost";
}

}  // namespace

ReceiverWindow::ReceiverWindow(GApplication* application,
                               const std::unique_ptr<GtkPlatform>& platform,
                               const std::unique_ptr<RunningApp>& app)
    : application_(application),
      platform_(platform),
      app_(app),
      setting_(ReceiverSetting::userPlaces()) {}

ReceiverWindow::~ReceiverWindow() {
  if (dropSource_ != 0) {
    g_source_remove(dropSource_);
  }
}

void ReceiverWindow::addAction() {
  GSimpleAction* action = g_simple_action_new_stateful("receive-when-closed", nullptr,
                                                       g_variant_new_boolean(setting_.isOn()));
  g_signal_connect(action, "change-state", G_CALLBACK(onReceiverChanged), this);
  g_action_map_add_action(G_ACTION_MAP(application_), G_ACTION(action));
  g_object_unref(action);
}

bool ReceiverWindow::startsInBackground() {
  return mode_.on(ReceiverMode::Event::StartedInBackground, setting_.isOn()) ==
         ReceiverMode::Action::ReceiveWithoutWindow;
}

void ReceiverWindow::connectPortal(GDBusConnection* bus) {
  portal_ = std::make_unique<BackgroundPortal>(bus);
}

void ReceiverWindow::hold() {
  if (!held_) {
    g_application_hold(application_);
    held_ = true;
  }
}

void ReceiverWindow::quit() {
  mode_.on(ReceiverMode::Event::QuitAsked, setting_.isOn());
  g_application_quit(application_);
}

void ReceiverWindow::watchWindow() {
  if (AppWindow* window = platform_ ? platform_->context().window : nullptr) {
    g_signal_connect(window->gtkWindow(), "close-request", G_CALLBACK(onCloseRequest), this);
  }
}

gboolean ReceiverWindow::onCloseRequest(GtkWindow*, gpointer data) {
  // TRUE keeps the window: the shell decides what closing means.
  return static_cast<ReceiverWindow*>(data)->windowClosing() ? TRUE : FALSE;
}

bool ReceiverWindow::windowClosing() {
  switch (mode_.on(ReceiverMode::Event::WindowClosing, setting_.isOn())) {
    case ReceiverMode::Action::HideAndReceive:
      closeToBackground();
      return true;
    case ReceiverMode::Action::None:
      return true;
    default:
      // Closing is Quit: the app's termination, with no trip to the
      // background on its way (the window stays until the app has gone).
      g_application_quit(application_);
      return true;
  }
}

void ReceiverWindow::closeToBackground() {
  hold();
  if (AppWindow* window = platform_->context().window) {
    windowSize_ = std::make_pair(window->width(), window->height());
    // A trip back not yet reported comes first, so that the close is a
    // trip of its own.
    window->reportPendingFacts();
    // Hidden is the background: the app hears of it as of any trip there,
    // before the window goes.
    gtk_widget_set_visible(GTK_WIDGET(window->gtkWindow()), FALSE);
    window->reportFactsNow();
  }
  askPortal(true);
  // The window goes on the next turn, not inside its own signal.
  if (dropSource_ == 0) {
    dropSource_ = g_idle_add(onDropWindow, this);
  }
}

void ReceiverWindow::receiveWithoutWindow() {
  hold();
  // Launched in the background: the app hears of the trip as if its
  // window had been hidden at once.
  platform_->application().windowFactsChanged({});
  askPortal(true);
  if (dropSource_ == 0) {
    dropSource_ = g_idle_add(onDropWindow, this);
  }
}

gboolean ReceiverWindow::onDropWindow(gpointer data) {
  auto* self = static_cast<ReceiverWindow*>(data);
  self->dropSource_ = 0;
  self->dropWindow();
  return G_SOURCE_REMOVE;
}

void ReceiverWindow::dropWindow() {
  if (!app_ || !mode_.receiving()) {
    // Wanted back before it went.
    return;
  }
  // An alert or a share sheet goes with the window, unanswered.
  {
    GListModel* toplevels = gtk_window_get_toplevels();
    std::vector<glib::GObjectPtr<GtkWindow>> others;
    for (guint i = 0; i < g_list_model_get_n_items(toplevels); ++i) {
      glib::GObjectPtr<GtkWindow> each(GTK_WINDOW(g_list_model_get_item(toplevels, i)));
      if (!platform_->context().window || each.get() != platform_->context().window->gtkWindow()) {
        others.push_back(std::move(each));
      }
    }
    for (const glib::GObjectPtr<GtkWindow>& other : others) {
      gtk_window_destroy(other.get());
    }
  }
  // The window owns the navigation stack, its screens and their web views;
  // the engine's anchor is the last view, and with it the web process goes.
  app_->delegate().setWindow(nullptr);
  platform_->engine().releaseProcess();
  platform_->trace().line(trace::receiverOn());
}

bool ReceiverWindow::ensureWindow() {
  if (!app_) {
    return false;
  }
  if (mode_.on(ReceiverMode::Event::WindowWanted, setting_.isOn()) ==
      ReceiverMode::Action::RebuildWindow) {
    rebuildWindow();
  }
  return true;
}

void ReceiverWindow::rebuildWindow() {
  if (held_) {
    held_ = false;
    g_application_release(application_);
  }
  ApplicationDelegate& delegate = app_->delegate();
  if (!delegate.window()) {
    // As at the launch: the storyboard's window with a new home screen.
    delegate.setWindow(app_->mainInterface().instantiateInitialWindow());
    if (windowSize_ && platform_->context().window) {
      platform_->context().window->setInitialSize(windowSize_->first, windowSize_->second);
    }
    watchWindow();
    platform_->trace().line(trace::receiverOff());
  }
  if (Window* window = delegate.window()) {
    window->makeKeyAndVisible();
  }
}

void ReceiverWindow::onReceiverChanged(GSimpleAction* action, GVariant* state, gpointer data) {
  auto* self = static_cast<ReceiverWindow*>(data);
  self->turnReceiver(g_variant_get_boolean(state));
  g_simple_action_set_state(action, g_variant_new_boolean(self->setting_.isOn()));
}

void ReceiverWindow::turnReceiver(bool on) {
  Result<bool> turned = setting_.turn(on, programPath());
  if (!turned) {
    g_warning("\"%s\" stays %s: %s", kBackgroundReason, on ? "off" : "on", turned.error().c_str());
    return;
  }
  askPortal(*turned);
}

void ReceiverWindow::askPortal(bool autostart) {
  if (portal_) {
    portal_->request(kBackgroundReason, autostart, {programPath(), "--background"});
  }
}

}  // namespace platform::gtk
