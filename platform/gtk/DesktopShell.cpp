#include "platform/gtk/DesktopShell.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/OneLine.h"
#include "platform/Window.h"
#include "platform/gtk/AppResources.h"
#include "platform/gtk/demo/DemoSite.h"
#include "platform/gtk/desktop/NotificationServer.h"
#include "platform/gtk/desktop/PushFile.h"
#include "platform/gtk/journey/JourneyPlayer.h"
#include "platform/gtk/tour/Tour.h"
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

DesktopShell::DesktopShell(AppComposer& composer)
    : composer_(composer),
      gtkApp_((registerAppResources(),
               adw_application_new(kApplicationId, G_APPLICATION_HANDLES_COMMAND_LINE))),
      receiverSetting_(ReceiverSetting::userPlaces()) {
  g_signal_connect(gtkApp_.get(), "command-line", G_CALLBACK(onCommandLine), this);
  g_signal_connect(gtkApp_.get(), "shutdown", G_CALLBACK(onShutdown), this);
  addActions();
}

DesktopShell::~DesktopShell() {
  shutdown();
  if (dropSource_ != 0) {
    g_source_remove(dropSource_);
  }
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
  receiverAction_ = g_simple_action_new_stateful("receive-when-closed", nullptr,
                                                 g_variant_new_boolean(receiverSetting_.isOn()));
  g_signal_connect(receiverAction_, "change-state", G_CALLBACK(onReceiverChanged), this);
  g_action_map_add_action(G_ACTION_MAP(gtkApp_.get()), G_ACTION(receiverAction_));
  g_object_unref(receiverAction_);
  g_autoptr(GSimpleAction) signOut = g_simple_action_new("sign-out", nullptr);
  g_signal_connect(signOut, "activate", G_CALLBACK(onSignOut), this);
  g_action_map_add_action(G_ACTION_MAP(gtkApp_.get()), G_ACTION(signOut));
  g_autoptr(GSimpleAction) quit = g_simple_action_new("quit", nullptr);
  g_signal_connect(quit, "activate", G_CALLBACK(onQuit), this);
  g_action_map_add_action(G_ACTION_MAP(gtkApp_.get()), G_ACTION(quit));
}

int DesktopShell::run(int argc, char** argv) {
  // A push file is read here, by the command that was given it, before any
  // instance is asked: the running app only ever gets the checked payload.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto parsed = parseShellOptions(arguments);
  if (auto* options = std::get_if<ShellOptions>(&parsed); options && options->push) {
    const Result<Payload> read = readPushFile(*options->push);
    if (!read) {
      std::fprintf(stderr, "fjordpost: %s\n", oneLine(read.error()).c_str());
      return 2;
    }
    if (auto refusal = composer_.refusalOfPush(read.value())) {
      std::fprintf(stderr, "fjordpost: push payload refused: %s\n", oneLine(*refusal).c_str());
      return 2;
    }
    arguments =
        withPushPayload(arguments, read->dump(-1, ' ', false, Payload::error_handler_t::replace));
  }
  // A link the app would refuse is refused here, by the command, before any
  // instance starts or is asked.
  if (auto* options = std::get_if<ShellOptions>(&parsed); options && options->address) {
    if (auto refusal = refusalOf(*options)) {
      std::fprintf(stderr, "%s\n", refusal->c_str());
      return 2;
    }
  }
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
  int argc = 0;
  g_auto(GStrv) argv = g_application_command_line_get_arguments(commandLine, &argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  auto parsed = parseShellOptions(arguments);
  if (auto* error = std::get_if<ShellOptionsError>(&parsed)) {
    if (error->kind == ShellOptionsError::Kind::Refused) {
      g_application_command_line_printerr(commandLine, "fjordpost: %s\n",
                                          oneLine(error->message).c_str());
      return 2;
    }
    g_application_command_line_printerr(commandLine, "%s\n", error->message.c_str());
    return 0;
  }
  const ShellOptions& options = std::get<ShellOptions>(parsed);
  if (options.push) {
    // Only a command line that did not come through run() names a file
    // here; the app does not open it.
    g_application_command_line_printerr(
        commandLine, "fjordpost: --push FILE is read by the command that is given it\n");
    return 2;
  }
  if (!self->launched_) {
    return self->launch(options);
  }
  return self->handleLater(options, commandLine);
}

int DesktopShell::launch(const ShellOptions& options) {
  launched_ = true;
  const bool inBackground =
      options.background &&
      receiver_.on(ReceiverMode::Event::StartedInBackground, receiverSetting_.isOn()) ==
          ReceiverMode::Action::ReceiveWithoutWindow;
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
  if (options.journey) {
    return startJourney(options, std::move(platformOptions));
  }
  startApp(options, std::move(platformOptions), std::move(launchPush), std::move(launchUrl),
           options.windowSize);
  return 0;
}

int DesktopShell::startJourney(const ShellOptions& options, PlatformOptions platformOptions) {
  // Standard output is the journey's trace, line for line, as the journey
  // runner's is; what the app prints goes beside it on standard error.
  platformOptions.consoleToStandardError = true;
  // The demo's pages are untitled unless the journey titles them, as in the
  // simulated world.
  if (demo_) {
    demo_->servePagesUntitled();
    demo_->keepRequests();
  }
  // The whole journey is read first; its lines are carried out one by one
  // on the main loop, from the launch on with the app running.
  std::vector<std::string> lines;
  std::ifstream opened;
  std::istream* in = &std::cin;
  if (*options.journey != "-") {
    std::error_code error;
    if (std::filesystem::is_directory(*options.journey, error)) {
      std::fprintf(stderr, "fjordpost: %s is a folder, not a journey file\n",
                   options.journey->c_str());
      return 2;
    }
    opened.open(*options.journey);
    if (!opened) {
      std::fprintf(stderr, "%s: cannot be read\n", options.journey->c_str());
      return 2;
    }
    in = &opened;
  }
  for (std::string line; std::getline(*in, line);) {
    lines.push_back(std::move(line));
  }
  JourneyHooks hooks;
  hooks.launch = [this, options](JourneyWorld world, std::optional<Payload> push,
                                 std::optional<std::string> address) {
    std::optional<Url> url;
    if (address) {
      url = Url::fromWrittenText(*address);
      if (!url) {
        return false;
      }
    }
    startApp(options, std::move(world.platform), std::move(push), std::move(url), world.windowSize);
    return true;
  };
  hooks.open = [this](const std::string& written) { openAddress(written); };
  hooks.push = [this](const Payload& payload) { receiveJourneyPush(payload); };
  hooks.registration = [this](std::optional<std::vector<std::uint8_t>> token) {
    // What the push registration answers the app.
    if (!app_) {
      return;
    }
    if (token) {
      app_->delegate().didRegisterForRemoteNotificationsWithDeviceToken(platform_->application(),
                                                                        *token);
    } else {
      app_->delegate().didFailToRegisterForRemoteNotificationsWithError(
          platform_->application(), Error{"the push service refused the registration"});
    }
  };
  hooks.memory = [this] { memoryWarning(); };
  hooks.holdLoads = [this](bool hold) {
    if (demo_) {
      demo_->setHolding(hold);
    }
  };
  hooks.releaseLoad = [this](const std::string& address, bool deliver) {
    if (demo_) {
      demo_->release(address, deliver);
    }
  };
  hooks.pageTitle = [this](const std::string& address,
                           const std::string& title) -> std::optional<std::string> {
    if (!demo_) {
      return std::string("there is no demo site");
    }
    return demo_->servePageTitle(address, title);
  };
  hooks.stopSite = [this] {
    if (demo_) {
      demo_->stop();
    }
  };
  hooks.terminate = [this] {
    // The app is told, as at the application's shutdown; the journey's
    // end then closes it without telling it twice.
    if (app_) {
      reportWindowFactsBeforeEnd();
      app_->delegate().applicationWillTerminate(platform_->application());
    }
  };
  hooks.publish = [this](const std::vector<std::string>& payloads, const std::string& sequence) {
    return demo_ && composer_.publishOnDemoBackend(payloads, sequence);
  };
  hooks.withdraw = [this](const std::string& sequence) {
    return demo_ && composer_.withdrawOnDemoBackend(sequence);
  };
  hooks.streamEvents = [this] { return streamEvents_; };
  hooks.pushesKept = [this] { return !keptPushes_.empty(); };
  hooks.requestMade = [this](const std::string& method, const std::string& address,
                             const std::optional<std::pair<std::string, std::string>>& header) {
    return demo_ && demo_->requestMade(method, address, header);
  };
  hooks.finish = [this](int status) {
    exitRequested_ = true;
    exitStatus_ = status;
    g_application_release(G_APPLICATION(gtkApp_.get()));
    g_application_quit(G_APPLICATION(gtkApp_.get()));
  };
  journey_ = std::make_unique<JourneyPlayer>(
      std::move(lines), JourneyWorld{std::move(platformOptions), options.windowSize},
      std::move(hooks));
  if (options.shots) {
    std::error_code error;
    std::filesystem::create_directories(*options.shots, error);
    if (!std::filesystem::is_directory(*options.shots, error)) {
      std::fprintf(stderr, "fjordpost: %s: no folder for the shots\n", options.shots->c_str());
      journey_.reset();
      return 2;
    }
    journey_->setShots(*options.shots);
  }
  // The app runs until the journey is over, also before its window exists.
  g_application_hold(G_APPLICATION(gtkApp_.get()));
  journey_->start();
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
  // The journey reads the trace from its first line on.
  if (journey_) {
    journey_->attach(*platform_);
  }

  // The tour reads the trace from its first line on.
  if (options.tourSteps) {
    // A tour that ends well closes the app as a reader would, so the app is
    // told of its termination; one that fails ends it with its status.
    tour_ = std::make_unique<Tour>(*platform_, *options.tourSteps, [this](int status) {
      if (status != 0) {
        exitRequested_ = true;
        exitStatus_ = status;
      }
      g_application_quit(G_APPLICATION(gtkApp_.get()));
    });
    if (demo_) {
      tour_->setSiteStopper([this] { demo_->stop(); });
      tour_->setPublisher(
          [this](const std::vector<std::string>& payloads, const std::string& sequence) {
            return composer_.publishOnDemoBackend(payloads, sequence);
          },
          [this](const std::string& sequence) {
            return composer_.withdrawOnDemoBackend(sequence);
          });
    }
  }
  app_ = composer_.compose(platform_->platform());
  ApplicationDelegate& delegate = app_->delegate();
  DesktopApplication& application = platform_->application();
  application.setDelegate(&delegate);
  application.setExitHandler([this](int status) {
    if (journey_) {
      // The journey's own end closes the app, with the journey's status:
      // the checks after the exit still count.
      journey_->appExited(status);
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
  notificationServer_ = std::make_unique<NotificationServer>(
      g_application_get_dbus_connection(G_APPLICATION(gtkApp_.get())));
  notificationServer_->setAppearedHandler([this] { showKeptPushes(); });

  portal_ = std::make_unique<BackgroundPortal>(
      g_application_get_dbus_connection(G_APPLICATION(gtkApp_.get())));

  launchSteps_ = std::make_unique<ShellLaunchSteps>(
      *platform_, receiver_, [this] { watchWindow(); }, windowSize);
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
    receiveWithoutWindow();
  }
  // The desktop's memory pressure (where a monitor runs) reaches the
  // screens as the phone's memory warning does.
  memoryMonitor_ = glib::GObjectPtr<GMemoryMonitor>(g_memory_monitor_dup_default());
  if (memoryMonitor_) {
    g_signal_connect(memoryMonitor_.get(), "low-memory-warning", G_CALLBACK(onLowMemory), this);
  }

  if (tour_) {
    tour_->start();
  }
}

void DesktopShell::onLowMemory(GMemoryMonitor*, GMemoryMonitorWarningLevel, gpointer data) {
  static_cast<DesktopShell*>(data)->memoryWarning();
}

void DesktopShell::memoryWarning() {
  if (app_ && platform_ && platform_->context().window) {
    platform_->context().window->stack().memoryWarning();
  }
}

void DesktopShell::receiveJourneyPush(const Payload& payload) {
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

std::optional<std::string> DesktopShell::refusalOf(const ShellOptions& options) {
  if (options.pushPayload) {
    const Result<Payload> read = pushPayloadFromText(*options.pushPayload);
    if (!read) {
      return "fjordpost: " + oneLine(read.error());
    }
    if (auto refusal = composer_.refusalOfPush(read.value())) {
      return "fjordpost: push payload refused: " + oneLine(*refusal);
    }
  }
  if (options.address) {
    const std::optional<Url> url = Url::fromWrittenText(*options.address);
    if (!url) {
      return "fjordpost: not an address: " + oneLine(*options.address);
    }
    if (auto refusal = composer_.refusalOfLink(*url)) {
      return "fjordpost: link refused: " + oneLine(*refusal) + ": " + oneLine(*options.address);
    }
  }
  return std::nullopt;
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
  if (!gtkApp_ || !app_) {
    return;
  }
  // A payload the app would open nothing from promises nothing.
  std::optional<std::string> text = app_->notificationText(payload);
  if (!text) {
    g_debug("a push that opens no article raises no notification");
    return;
  }
  // One name per news sequence: the desktop replaces what it shows under
  // the name rather than adding a second notification.
  KeptPushes::Push push{notification.empty() ? "push-" + std::to_string(++notifications_)
                                             : "push-sequence-" + notification,
                        payload, std::move(*text)};
  if (!notificationServer_ || !notificationServer_->present()) {
    // Sent now it would go nowhere.
    keptPushes_.keep(std::move(push));
    return;
  }
  sendNotification(push);
}

void DesktopShell::sendNotification(const KeptPushes::Push& push) {
  // A desktop notification; choosing it opens the app on the article the
  // way a phone's notification does.
  g_autoptr(GNotification) desktop =
      g_notification_new(std::string(fjordpost::settings::publicationTitle).c_str());
  g_notification_set_body(desktop, push.text.c_str());
  std::string dumped = push.payload.dump(-1, ' ', false, Payload::error_handler_t::replace);
  g_notification_set_default_action_and_target(desktop, "app.open-push", "s", dumped.c_str());
  g_application_send_notification(G_APPLICATION(gtkApp_.get()), push.notification.c_str(), desktop);
  if (platform_) {
    platform_->trace().line(trace::notification(push.notification, push.text));
  }
}

void DesktopShell::showKeptPushes() {
  for (const KeptPushes::Push& push : keptPushes_.takeAll()) {
    sendNotification(push);
  }
}

void DesktopShell::lifecycleChanged(LifecycleEvent event) {
  if (tour_) {
    tour_->lifecycleChanged(event);
  }
  if (event == LifecycleEvent::DidBecomeActive && !keptPushes_.empty() && !offerKept_) {
    // After the activation has run its course: the alert is the app's
    // answer to a push, not part of becoming active.
    offerKept_ = g_idle_add(onOfferKeptPushes, this);
  }
}

gboolean DesktopShell::onOfferKeptPushes(gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  self->offerKept_ = 0;
  if (!self->app_) {
    return G_SOURCE_REMOVE;
  }
  for (KeptPushes::Push& push : self->keptPushes_.takeAll()) {
    // The app in use asks through its own alert; one away again keeps the
    // push for the next activation, in its place.
    if (self->entries_->deliverPush(self->app_->delegate(), push.payload) ==
        EntryRoute::ShowOutside) {
      self->keptPushes_.keep(std::move(push));
    }
  }
  return G_SOURCE_REMOVE;
}

void DesktopShell::withdrawPush(const std::string& notification) {
  if (!gtkApp_) {
    return;
  }
  // An in-app alert already shown stays: the reader is looking at it.
  const std::string id = "push-sequence-" + notification;
  keptPushes_.withdraw(id);
  g_application_withdraw_notification(G_APPLICATION(gtkApp_.get()), id.c_str());
}

void DesktopShell::openPushFromOutside(const Payload& payload) {
  // The window first: the article goes onto its navigation stack.
  if (!ensureWindow()) {
    return;
  }
  keptPushes_.forget(payload);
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

void DesktopShell::watchWindow() {
  if (AppWindow* window = platform_ ? platform_->context().window : nullptr) {
    g_signal_connect(window->gtkWindow(), "close-request", G_CALLBACK(onCloseRequest), this);
  }
}

gboolean DesktopShell::onCloseRequest(GtkWindow*, gpointer data) {
  // TRUE keeps the window: the shell decides what closing means.
  return static_cast<DesktopShell*>(data)->windowClosing() ? TRUE : FALSE;
}

bool DesktopShell::windowClosing() {
  switch (receiver_.on(ReceiverMode::Event::WindowClosing, receiverSetting_.isOn())) {
    case ReceiverMode::Action::HideAndReceive:
      closeToBackground();
      return true;
    case ReceiverMode::Action::None:
      return true;
    default:
      // Closing is Quit: the app's termination, with no trip to the
      // background on its way (the window stays until the app has gone).
      g_application_quit(G_APPLICATION(gtkApp_.get()));
      return true;
  }
}

void DesktopShell::closeToBackground() {
  if (!held_) {
    g_application_hold(G_APPLICATION(gtkApp_.get()));
    held_ = true;
  }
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

void DesktopShell::receiveWithoutWindow() {
  if (!held_) {
    g_application_hold(G_APPLICATION(gtkApp_.get()));
    held_ = true;
  }
  // Launched in the background: the app hears of the trip as if its
  // window had been hidden at once.
  platform_->application().windowFactsChanged({});
  askPortal(true);
  if (dropSource_ == 0) {
    dropSource_ = g_idle_add(onDropWindow, this);
  }
}

gboolean DesktopShell::onDropWindow(gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  self->dropSource_ = 0;
  self->dropWindow();
  return G_SOURCE_REMOVE;
}

void DesktopShell::dropWindow() {
  if (!app_ || !receiver_.receiving()) {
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

bool DesktopShell::ensureWindow() {
  if (!app_) {
    return false;
  }
  if (receiver_.on(ReceiverMode::Event::WindowWanted, receiverSetting_.isOn()) ==
      ReceiverMode::Action::RebuildWindow) {
    rebuildWindow();
  }
  return true;
}

void DesktopShell::rebuildWindow() {
  if (held_) {
    held_ = false;
    g_application_release(G_APPLICATION(gtkApp_.get()));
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

void DesktopShell::onReceiverChanged(GSimpleAction* action, GVariant* state, gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  self->turnReceiver(g_variant_get_boolean(state));
  g_simple_action_set_state(action, g_variant_new_boolean(self->receiverSetting_.isOn()));
}

void DesktopShell::turnReceiver(bool on) {
  Result<bool> turned = receiverSetting_.turn(on, programPath());
  if (!turned) {
    g_warning("\"%s\" stays %s: %s", kBackgroundReason, on ? "off" : "on", turned.error().c_str());
    return;
  }
  askPortal(*turned);
}

void DesktopShell::askPortal(bool autostart) {
  if (portal_) {
    portal_->request(kBackgroundReason, autostart, {programPath(), "--background"});
  }
}

void DesktopShell::onSignOut(GSimpleAction*, GVariant*, gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  if (self->signOut_) {
    self->signOut_->ask();
  }
}

void DesktopShell::onQuit(GSimpleAction*, GVariant*, gpointer data) {
  static_cast<DesktopShell*>(data)->quit();
}

void DesktopShell::quit() {
  receiver_.on(ReceiverMode::Event::QuitAsked, receiverSetting_.isOn());
  g_application_quit(G_APPLICATION(gtkApp_.get()));
}

void DesktopShell::reportWindowFactsBeforeEnd() {
  // What the window did in its last quarter second is reported before the
  // termination, in order, so that no trip ends without its way back.
  if (AppWindow* window = platform_ ? platform_->context().window : nullptr) {
    window->reportPendingFacts();
  }
}

void DesktopShell::onShutdown(GApplication*, gpointer data) {
  static_cast<DesktopShell*>(data)->shutdown();
}

void DesktopShell::shutdown() {
  if (memoryMonitor_) {
    g_signal_handlers_disconnect_by_data(memoryMonitor_.get(), this);
    memoryMonitor_.reset();
  }
  if (!app_) {
    journey_.reset();
    return;
  }
  tour_.reset();
  if (offerKept_) {
    g_source_remove(offerKept_);
    offerKept_ = 0;
  }
  notificationServer_.reset();
  pushMerge_.reset();
  DesktopApplication& application = platform_->application();
  // Ending through the app's own exit is not a termination the app is told
  // of, as on the phone.
  if (!exitRequested_) {
    reportWindowFactsBeforeEnd();
    app_->delegate().applicationWillTerminate(application);
  }
  // A journey whose app quit by itself checks what the app left, its
  // termination included.
  if (journey_) {
    journey_->appQuit();
    journey_.reset();
  }
  application.setDelegate(nullptr);
  application.setRegistrationHandler(nullptr);
  application.setLifecycleListener(nullptr);
  entries_.reset();
  launchSteps_.reset();
  app_.reset();
  signOut_.reset();
  portal_.reset();
  composer_.stopServices();
  platform_.reset();
  demo_.reset();
}

}  // namespace platform::gtk
