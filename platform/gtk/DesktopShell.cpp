#include "platform/gtk/DesktopShell.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gtk/AppResources.h"
#include "platform/gtk/demo/DemoSite.h"
#include "platform/gtk/desktop/PushFile.h"
#include "platform/gtk/window/AppWindow.h"

namespace platform::gtk {

DesktopShell::DesktopShell(AppComposer& composer)
    : composer_(composer),
      gtkApp_((registerAppResources(),
               adw_application_new(kApplicationId, G_APPLICATION_HANDLES_COMMAND_LINE))),
      receiver_(G_APPLICATION(gtkApp_.get()), platform_, app_) {
  g_signal_connect(gtkApp_.get(), "command-line", G_CALLBACK(onCommandLine), this);
  g_signal_connect(gtkApp_.get(), "shutdown", G_CALLBACK(onShutdown), this);
  addActions();
}

DesktopShell::~DesktopShell() {
  shutdown();
  g_signal_handlers_disconnect_by_data(gtkApp_.get(), this);
}

void DesktopShell::addActions() {
  // The desktop notification's own action, and the choices of an alert and
  // of the share sheet by name (keyboard-free driving: the demo tour and
  // the end-to-end tests use them).
  struct Entry {
    const char* name;
    GCallback callback;
  };
  for (Entry entry : {Entry{"open-push", G_CALLBACK(onOpenPush)},
                      Entry{"alert-response", G_CALLBACK(onAlertResponse)},
                      Entry{"share-response", G_CALLBACK(onShareResponse)}}) {
    g_autoptr(GSimpleAction) action = g_simple_action_new(entry.name, G_VARIANT_TYPE_STRING);
    g_signal_connect(action, "activate", entry.callback, this);
    g_action_map_add_action(G_ACTION_MAP(gtkApp_.get()), G_ACTION(action));
  }
  // The reader's setting, as the app's menu shows it, signing out, and
  // Quit.
  receiver_.addAction();
  g_autoptr(GSimpleAction) signOut = g_simple_action_new("sign-out", nullptr);
  g_signal_connect(signOut, "activate", G_CALLBACK(onSignOut), this);
  g_action_map_add_action(G_ACTION_MAP(gtkApp_.get()), G_ACTION(signOut));
  g_autoptr(GSimpleAction) quit = g_simple_action_new("quit", nullptr);
  g_signal_connect(quit, "activate", G_CALLBACK(onQuit), this);
  g_action_map_add_action(G_ACTION_MAP(gtkApp_.get()), G_ACTION(quit));
}

int DesktopShell::run(int argc, char** argv) {
  auto checked = commandLine_.checkBeforeRun(
      std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc), program());
  if (auto* status = std::get_if<int>(&checked)) {
    return *status;
  }
  std::vector<std::string>& arguments = std::get<std::vector<std::string>>(checked);
  // Before the toolkit draws anything and before the first web process.
  renderPaths_ = RenderPaths::chooseAtStart();
  std::vector<char*> handed{argc > 0 ? argv[0] : const_cast<char*>("fjordpost")};
  for (std::string& argument : arguments) {
    handed.push_back(argument.data());
  }
  handed.push_back(nullptr);
  int status = g_application_run(G_APPLICATION(gtkApp_.get()), static_cast<int>(handed.size() - 1),
                                 handed.data());
  return exitRequested_ ? exitStatus_ : status;
}

int DesktopShell::onCommandLine(GApplication*, GApplicationCommandLine* commandLine,
                                gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  auto read = self->commandLine_.read(commandLine, self->program());
  if (auto* status = std::get_if<int>(&read)) {
    return *status;
  }
  const ShellOptions& options = std::get<ShellOptions>(read);
  if (!self->launched_) {
    return self->launch(options);
  }
  return self->handleLater(options, commandLine);
}

int DesktopShell::launch(const ShellOptions& options) {
  launched_ = true;
  const bool inBackground = options.background && receiver_.startsInBackground();
  if (options.background && !inBackground) {
    // Started at login after the reader turned the setting off.
    return 0;
  }
  if (auto refusal = refusalOf(options)) {
    std::fprintf(stderr, "%s\n", refusal->c_str());
    return 2;
  }
  std::optional<Payload> launchPush;
  if (options.pushPayload) {
    launchPush = pushPayloadFromText(*options.pushPayload).value();
  }
  std::optional<Url> launchUrl;
  if (options.address) {
    launchUrl = Url::fromWrittenText(*options.address);
  }

  // The installed icon (hicolor theme, named by the application id) for
  // every window, on desktops that show a window's own icon.
  gtk_window_set_default_icon_name(kApplicationId);
  // Before the first page is drawn, at the desktop's text size.
  textScaling_ = std::make_unique<TextScaling>();

  PlatformOptions platformOptions;
  platformOptions.renderPaths = renderPaths_;
  platformOptions.traceFile = options.trace;
  if (!platformOptions.traceFile) {
    if (const char* file = g_getenv("FJORDPOST_TRACE")) {
      platformOptions.traceFile = std::filesystem::path(file);
    }
  }
  if (options.systemVersion) {
    platformOptions.systemVersion = *options.systemVersion;
  }
  platformOptions.network = options.network;
  platformOptions.session = options.demo ? SessionKind::Ephemeral : SessionKind::Persistent;

  if (options.demo) {
    demo_ = std::make_unique<DemoSite>(options.demoLog);
    if (!demo_->start()) {
      std::fprintf(stderr, "fjordpost: the demo site cannot start\n");
      return 1;
    }
  }
  if (driver_) {
    if (auto status = driver_->takeLaunch(options, platformOptions)) {
      return *status;
    }
  }
  startApp(options, std::move(platformOptions), std::move(launchPush), std::move(launchUrl),
           options.windowSize);
  return 0;
}

void DesktopShell::startApp(const ShellOptions& options, PlatformOptions platformOptions,
                            std::optional<Payload> launchPush, std::optional<Url> launchUrl,
                            std::optional<std::pair<int, int>> windowSize) {
  ServiceClients services = composer_.startServices(options.demo, options.backendLog);
  platform_ =
      std::make_unique<GtkPlatform>(GTK_APPLICATION(gtkApp_.get()), platformOptions, services);
  if (demo_) {
    platform_->engine().useDemoSite(demo_->proxyUri(), demo_->certificate(), DemoSite::hosts());
  }
  signOut_ = std::make_unique<SiteSignOut>(*platform_);
  // A driver reads the trace from its first line on.
  if (driver_) {
    driver_->platformBuilt(options);
  }
  app_ = composer_.compose(platform_->platform());
  ApplicationDelegate& delegate = app_->delegate();
  DesktopApplication& application = platform_->application();
  application.setDelegate(&delegate);
  application.setExitHandler([this](int status) {
    if (driver_ && driver_->appExiting(status)) {
      return;
    }
    exitRequested_ = true;
    exitStatus_ = status;
    g_application_quit(G_APPLICATION(gtkApp_.get()));
  });
  application.setRegistrationHandler([this, &delegate, &application] {
    composer_.registerForRemoteNotifications(delegate, application);
  });
  application.setLifecycleListener([this](LifecycleEvent event) { lifecycleChanged(event); });
  notifications_ = std::make_unique<PushNotifications>(G_APPLICATION(gtkApp_.get()), *platform_);

  receiver_.connectPortal(g_application_get_dbus_connection(G_APPLICATION(gtkApp_.get())));

  launchSteps_ = std::make_unique<ShellLaunchSteps>(
      *platform_, receiver_.mode(), [this] { receiver_.watchWindow(); }, windowSize);
  entries_ = std::make_unique<AppEntries>(application, *launchSteps_);
  std::optional<LaunchOptions> launchOptions;
  if (launchPush || launchUrl) {
    launchOptions = LaunchOptions{launchPush, launchUrl};
  }
  entries_->launch(delegate, app_->mainInterface(), launchOptions);
  const bool inBackground = receiver_.receiving();

  // What the stream brings is merged first: a flood reaches the app as a
  // few pushes a second.
  pushMerge_ =
      std::make_unique<PushMerge>([this](const Payload& payload, const std::string& notification) {
        deliverPush(payload, notification);
      });
  composer_.startPushDelivery(
      [this](const Payload& payload, const std::string& notification) {
        ++streamEvents_;
        if (pushMerge_) {
          pushMerge_->arrive(payload, notification);
        }
      },
      [this](const std::string& notification) {
        ++streamEvents_;
        if (pushMerge_) {
          pushMerge_->withdraw(notification);
        }
        withdrawPush(notification);
      },
      [this](const Payload& payload, const std::string& notification) {
        notifyPush(payload, notification);
      });

  if (inBackground) {
    receiver_.receiveWithoutWindow();
  }
  // The desktop's memory pressure (where a monitor runs) reaches the
  // screens as the phone's memory warning does.
  memoryMonitor_ = std::make_unique<MemoryMonitor>([this] { memoryWarning(); });
}

void DesktopShell::memoryWarning() {
  if (app_ && platform_ && platform_->context().window) {
    platform_->context().window->stack().memoryWarning();
  }
}

void DesktopShell::receivePush(const Payload& payload) {
  if (!app_) {
    return;
  }
  if (entries_->deliverPush(app_->delegate(), payload) != EntryRoute::ShowOutside) {
    return;
  }
  // Shown as a desktop notification and chosen by the reader: the
  // notification's own action, as the desktop activates it.
  std::string dumped = payload.dump(-1, ' ', false, Payload::error_handler_t::replace);
  g_action_group_activate_action(G_ACTION_GROUP(gtkApp_.get()), "open-push",
                                 g_variant_new_string(dumped.c_str()));
}

int DesktopShell::handleLater(const ShellOptions& options, GApplicationCommandLine* commandLine) {
  if (options.background) {
    // The app runs already, with its window or without.
    return 0;
  }
  // A command line that did not come through run() is checked here.
  if (auto refusal = refusalOf(options)) {
    g_application_command_line_printerr(commandLine, "%s\n", refusal->c_str());
    return 2;
  }
  if (options.pushPayload) {
    deliverPush(pushPayloadFromText(*options.pushPayload).value());
  }
  if (options.address) {
    openAddress(*options.address);
  }
  if (!options.pushPayload && !options.address && ensureWindow() && platform_->context().window) {
    gtk_window_present(platform_->context().window->gtkWindow());
  }
  return 0;
}

void DesktopShell::openAddress(const std::string& address) {
  // Written down by a person or a program: read as a browser reads it.
  auto url = Url::fromWrittenText(address);
  if (!app_ || !url || !ensureWindow()) {
    return;
  }
  entries_->openAddress(app_->delegate(), *url);
  if (platform_->context().window) {
    gtk_window_present(platform_->context().window->gtkWindow());
  }
}

void DesktopShell::deliverPush(const Payload& payload, const std::string& notification) {
  if (!app_) {
    return;
  }
  // In use, the app asks through its own alert; away, the desktop shows it.
  if (entries_->deliverPush(app_->delegate(), payload) == EntryRoute::ShowOutside) {
    notifyPush(payload, notification);
  }
}

void DesktopShell::notifyPush(const Payload& payload, const std::string& notification) {
  if (!gtkApp_ || !app_ || !notifications_) {
    return;
  }
  // A payload the app would open nothing from promises nothing.
  std::optional<std::string> text = app_->notificationText(payload);
  if (!text) {
    g_debug("a push that opens no article raises no notification");
    return;
  }
  notifications_->show(payload, notification, std::move(*text));
}

void DesktopShell::lifecycleChanged(LifecycleEvent event) {
  if (driver_) {
    driver_->lifecycleChanged(event);
  }
  if (event == LifecycleEvent::DidBecomeActive && notifications_ && notifications_->hasKept() &&
      !offerKept_) {
    // After the activation has run its course: the alert is the app's
    // answer to a push, not part of becoming active.
    offerKept_ = g_idle_add(onOfferKeptPushes, this);
  }
}

gboolean DesktopShell::onOfferKeptPushes(gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  self->offerKept_ = 0;
  if (!self->app_ || !self->notifications_) {
    return G_SOURCE_REMOVE;
  }
  for (KeptPushes::Push& push : self->notifications_->takeKept()) {
    // The app in use asks through its own alert; one away again keeps the
    // push for the next activation, in its place.
    if (self->entries_->deliverPush(self->app_->delegate(), push.payload) ==
        EntryRoute::ShowOutside) {
      self->notifications_->keep(std::move(push));
    }
  }
  return G_SOURCE_REMOVE;
}

void DesktopShell::withdrawPush(const std::string& notification) {
  if (notifications_) {
    notifications_->withdraw(notification);
  }
}

void DesktopShell::openPushFromOutside(const Payload& payload) {
  // The window first: the article goes onto its navigation stack.
  if (!ensureWindow()) {
    return;
  }
  notifications_->forget(payload);
  entries_->openChosenNotification(app_->delegate(), payload);
  if (platform_->context().window) {
    gtk_window_present(platform_->context().window->gtkWindow());
  }
}

void DesktopShell::onOpenPush(GSimpleAction*, GVariant* parameter, gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  // Anyone on the session bus may activate the action: the same limits.
  const Result<Payload> read = pushPayloadFromText(g_variant_get_string(parameter, nullptr));
  if (read) {
    self->openPushFromOutside(read.value());
  } else {
    g_warning("a notification's payload was refused: %s", read.error().c_str());
  }
}

void DesktopShell::onAlertResponse(GSimpleAction*, GVariant* parameter, gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  if (self->platform_) {
    self->platform_->alerts().respond(g_variant_get_string(parameter, nullptr));
  }
}

void DesktopShell::onShareResponse(GSimpleAction*, GVariant* parameter, gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  if (self->platform_) {
    self->platform_->shareSheet().respond(g_variant_get_string(parameter, nullptr));
  }
}

bool DesktopShell::ensureWindow() { return receiver_.ensureWindow(); }

void DesktopShell::onSignOut(GSimpleAction*, GVariant*, gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  if (self->signOut_) {
    self->signOut_->ask();
  }
}

void DesktopShell::onQuit(GSimpleAction*, GVariant*, gpointer data) {
  static_cast<DesktopShell*>(data)->receiver_.quit();
}

void DesktopShell::reportWindowFactsBeforeEnd() {
  // What the window did in its last quarter second is reported before the
  // termination, in order, so that no trip ends without its way back.
  if (AppWindow* window = platform_ ? platform_->context().window : nullptr) {
    window->reportPendingFacts();
  }
}

void DesktopShell::exitWith(int status) {
  exitRequested_ = true;
  exitStatus_ = status;
  g_application_quit(G_APPLICATION(gtkApp_.get()));
}

void DesktopShell::onShutdown(GApplication*, gpointer data) {
  static_cast<DesktopShell*>(data)->shutdown();
}

void DesktopShell::shutdown() {
  memoryMonitor_.reset();
  if (!app_) {
    if (driver_) {
      driver_->shutDown();
    }
    return;
  }
  if (offerKept_) {
    g_source_remove(offerKept_);
    offerKept_ = 0;
  }
  notifications_.reset();
  pushMerge_.reset();
  DesktopApplication& application = platform_->application();
  // Ending through the app's own exit is not a termination the app is told
  // of, as on the phone.
  if (!exitRequested_) {
    reportWindowFactsBeforeEnd();
    app_->delegate().applicationWillTerminate(application);
  }
  // A driver whose app quit by itself checks what the app left, its
  // termination included.
  if (driver_) {
    driver_->shutDown();
  }
  application.setDelegate(nullptr);
  application.setRegistrationHandler(nullptr);
  application.setLifecycleListener(nullptr);
  entries_.reset();
  launchSteps_.reset();
  app_.reset();
  signOut_.reset();
  receiver_.stop();
  composer_.stopServices();
  platform_.reset();
  demo_.reset();
}

}  // namespace platform::gtk
