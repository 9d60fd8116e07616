#include "platform/gtk/DesktopShell.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/Window.h"
#include "platform/gtk/AppResources.h"
#include "platform/gtk/AppWindow.h"
#include "platform/gtk/PushFile.h"
#include "platform/gtk/demo/DemoSite.h"
#include "platform/gtk/journey/JourneyPlayer.h"
#include "platform/gtk/tour/Tour.h"

namespace platform::gtk {
namespace {

std::string pushAlertText(const Payload& payload) {
  auto aps = payload.find("aps");
  if (aps != payload.end() && aps->is_object()) {
    auto alert = aps->find("alert");
    if (alert != aps->end() && alert->is_string()) {
      return alert->get<std::string>();
    }
  }
  return "";
}

}  // namespace

DesktopShell::DesktopShell(AppComposer& composer)
    : composer_(composer),
      gtkApp_((registerAppResources(),
               adw_application_new(kApplicationId, G_APPLICATION_HANDLES_COMMAND_LINE))) {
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
    GSimpleAction* action = g_simple_action_new(entry.name, G_VARIANT_TYPE_STRING);
    g_signal_connect(action, "activate", entry.callback, this);
    g_action_map_add_action(G_ACTION_MAP(gtkApp_.get()), G_ACTION(action));
    g_object_unref(action);
  }
}

int DesktopShell::run(int argc, char** argv) {
  // A push file is read here, by the command that was given it, before any
  // instance is asked: the running app only ever gets the checked payload.
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  auto parsed = parseShellOptions(arguments);
  if (auto* options = std::get_if<ShellOptions>(&parsed); options && options->push) {
    PushPayloadRead read = readPushFile(*options->push);
    if (!read.payload) {
      std::fprintf(stderr, "fjordpost: %s\n", read.error.c_str());
      return 2;
    }
    arguments = withPushPayload(
        arguments, read.payload->dump(-1, ' ', false, Payload::error_handler_t::replace));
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
  gchar** argv = g_application_command_line_get_arguments(commandLine, &argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    arguments.emplace_back(argv[i]);
  }
  g_strfreev(argv);
  auto parsed = parseShellOptions(arguments);
  if (auto* error = std::get_if<ShellOptionsError>(&parsed)) {
    g_application_command_line_printerr(commandLine, "%s\n", error->message.c_str());
    return error->kind == ShellOptionsError::Kind::Refused ? 2 : 0;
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
  std::optional<Payload> launchPush;
  if (options.pushPayload) {
    PushPayloadRead read = pushPayloadFromText(*options.pushPayload);
    if (!read.payload) {
      std::fprintf(stderr, "fjordpost: %s\n", read.error.c_str());
      return 2;
    }
    launchPush = std::move(read.payload);
  }
  std::optional<Url> launchUrl;
  if (options.address) {
    launchUrl = Url::fromWrittenText(*options.address);
    if (!launchUrl) {
      std::fprintf(stderr, "fjordpost: not an address: %s\n", options.address->c_str());
      return 2;
    }
  }

  // The installed icon (hicolor theme, named by the application id) for
  // every window, on desktops that show a window's own icon.
  gtk_window_set_default_icon_name(kApplicationId);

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
  hooks.finish = [this](int status) {
    exitRequested_ = true;
    exitStatus_ = status;
    g_application_release(G_APPLICATION(gtkApp_.get()));
    g_application_quit(G_APPLICATION(gtkApp_.get()));
  };
  journey_ = std::make_unique<JourneyPlayer>(
      std::move(lines), JourneyWorld{std::move(platformOptions), options.windowSize},
      std::move(hooks));
  // The app runs until the journey is over, also before its window exists.
  g_application_hold(G_APPLICATION(gtkApp_.get()));
  journey_->start();
  return 0;
}

void DesktopShell::startApp(const ShellOptions& options, PlatformOptions platformOptions,
                            std::optional<Payload> launchPush, std::optional<Url> launchUrl,
                            std::optional<std::pair<int, int>> windowSize) {
  ServiceClients services = composer_.startServices(options.demo);
  platform_ =
      std::make_unique<GtkPlatform>(GTK_APPLICATION(gtkApp_.get()), platformOptions, services);
  if (demo_) {
    platform_->engine().useDemoSite(demo_->proxyUri(), demo_->certificate(), DemoSite::hosts());
  }
  // The journey reads the trace from its first line on.
  if (journey_) {
    journey_->attach(*platform_);
  }

  // The tour reads the trace from its first line on.
  if (options.tour || options.tourSteps) {
    // A tour that ends well closes the app as a reader would, so the app is
    // told of its termination; one that fails ends it with its status.
    tour_ = std::make_unique<Tour>(*platform_, options.tour, options.tourSteps, [this](int status) {
      if (status != 0) {
        exitRequested_ = true;
        exitStatus_ = status;
      }
      g_application_quit(G_APPLICATION(gtkApp_.get()));
    });
    if (demo_) {
      tour_->setSiteStopper([this] { demo_->stop(); });
    }
  }
  app_ = composer_.compose(platform_->platform());
  ApplicationDelegate& delegate = app_->delegate();
  DesktopApplication& application = platform_->application();
  application.setDelegate(&delegate);
  application.setExitHandler([this](int status) {
    exitRequested_ = true;
    exitStatus_ = status;
    g_application_quit(G_APPLICATION(gtkApp_.get()));
  });
  application.setRegistrationHandler([this, &delegate, &application] {
    composer_.registerForRemoteNotifications(delegate, application);
  });

  // The storyboard's window, the launch, the address, then the window shows.
  delegate.setWindow(app_->mainInterface().instantiateInitialWindow());
  if (windowSize && platform_->context().window) {
    platform_->context().window->setInitialSize(windowSize->first, windowSize->second);
  }
  std::optional<LaunchOptions> launchOptions;
  if (launchPush || launchUrl) {
    launchOptions = LaunchOptions{launchPush, launchUrl};
  }
  bool answer = delegate.didFinishLaunchingWithOptions(application, launchOptions);
  platform_->trace().line(std::string("answer launch ") + (answer ? "true" : "false"));
  if (answer && launchUrl) {
    bool opened = delegate.openURL(application, *launchUrl, std::nullopt, std::nullopt);
    platform_->trace().line(std::string("answer open ") + (opened ? "true" : "false"));
  }
  if (Window* window = delegate.window()) {
    window->makeKeyAndVisible();
  }

  composer_.startPushDelivery(
      [this](const Payload& payload, const std::string& notification) {
        deliverPush(payload, notification);
      },
      [this](const std::string& notification) { withdrawPush(notification); },
      [this](const Payload& payload, const std::string& notification) {
        notifyPush(payload, notification);
      });

  if (tour_) {
    tour_->start();
  }
}

void DesktopShell::receiveJourneyPush(const Payload& payload) {
  if (!app_) {
    return;
  }
  if (platform_->application().applicationState() == ApplicationState::Active) {
    deliverPush(payload);
    return;
  }
  // Shown as a desktop notification and chosen by the reader: the
  // notification's own action, as the desktop activates it.
  std::string dumped = payload.dump(-1, ' ', false, Payload::error_handler_t::replace);
  g_action_group_activate_action(G_ACTION_GROUP(gtkApp_.get()), "open-push",
                                 g_variant_new_string(dumped.c_str()));
}

int DesktopShell::handleLater(const ShellOptions& options, GApplicationCommandLine* commandLine) {
  if (options.pushPayload) {
    PushPayloadRead read = pushPayloadFromText(*options.pushPayload);
    if (!read.payload) {
      g_application_command_line_printerr(commandLine, "fjordpost: %s\n", read.error.c_str());
      return 2;
    }
    deliverPush(*read.payload);
  }
  if (options.address) {
    if (!Url::fromWrittenText(*options.address)) {
      g_application_command_line_printerr(commandLine, "fjordpost: not an address: %s\n",
                                          options.address->c_str());
      return 2;
    }
    openAddress(*options.address);
  }
  if (!options.pushPayload && !options.address && platform_ && platform_->context().window) {
    gtk_window_present(platform_->context().window->gtkWindow());
  }
  return 0;
}

void DesktopShell::openAddress(const std::string& address) {
  // Written down by a person or a program: read as a browser reads it.
  auto url = Url::fromWrittenText(address);
  if (!app_ || !url) {
    return;
  }
  bool opened =
      app_->delegate().openURL(platform_->application(), *url, std::nullopt, std::nullopt);
  platform_->trace().line(std::string("answer open ") + (opened ? "true" : "false"));
  if (platform_->context().window) {
    gtk_window_present(platform_->context().window->gtkWindow());
  }
}

void DesktopShell::deliverPush(const Payload& payload, const std::string& notification) {
  if (!app_) {
    return;
  }
  DesktopApplication& application = platform_->application();
  if (application.applicationState() == ApplicationState::Active) {
    // In use: the app asks through its own alert.
    app_->delegate().didReceiveRemoteNotification(application, payload);
    return;
  }
  notifyPush(payload, notification);
}

void DesktopShell::notifyPush(const Payload& payload, const std::string& notification) {
  if (!gtkApp_) {
    return;
  }
  // A desktop notification; choosing it opens the app on the article the
  // way a phone's notification does.
  GNotification* desktop =
      g_notification_new(std::string(fjordpost::settings::publicationTitle).c_str());
  std::string body = pushAlertText(payload);
  g_notification_set_body(desktop, body.c_str());
  std::string dumped = payload.dump(-1, ' ', false, Payload::error_handler_t::replace);
  g_notification_set_default_action_and_target(desktop, "app.open-push", "s", dumped.c_str());
  // One name per news sequence: the desktop replaces what it shows under
  // the name rather than adding a second notification.
  std::string id = notification.empty() ? "push-" + std::to_string(++notifications_)
                                        : "push-sequence-" + notification;
  g_application_send_notification(G_APPLICATION(gtkApp_.get()), id.c_str(), desktop);
  g_object_unref(desktop);
}

void DesktopShell::withdrawPush(const std::string& notification) {
  if (!gtkApp_) {
    return;
  }
  // An in-app alert already shown stays: the reader is looking at it.
  const std::string id = "push-sequence-" + notification;
  g_application_withdraw_notification(G_APPLICATION(gtkApp_.get()), id.c_str());
}

void DesktopShell::openPushFromOutside(const Payload& payload) {
  if (!app_) {
    return;
  }
  DesktopApplication& application = platform_->application();
  application.setOpeningFromOutside(true);
  app_->delegate().didReceiveRemoteNotification(application, payload);
  application.setOpeningFromOutside(false);
  if (platform_->context().window) {
    gtk_window_present(platform_->context().window->gtkWindow());
  }
}

void DesktopShell::onOpenPush(GSimpleAction*, GVariant* parameter, gpointer data) {
  auto* self = static_cast<DesktopShell*>(data);
  // Anyone on the session bus may activate the action: the same limits.
  PushPayloadRead read = pushPayloadFromText(g_variant_get_string(parameter, nullptr));
  if (read.payload) {
    self->openPushFromOutside(*read.payload);
  } else {
    g_warning("a notification's payload was refused: %s", read.error.c_str());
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

void DesktopShell::onShutdown(GApplication*, gpointer data) {
  static_cast<DesktopShell*>(data)->shutdown();
}

void DesktopShell::shutdown() {
  journey_.reset();
  if (!app_) {
    return;
  }
  tour_.reset();
  DesktopApplication& application = platform_->application();
  // Ending through the app's own exit is not a termination the app is told
  // of, as on the phone.
  if (!exitRequested_) {
    app_->delegate().applicationWillTerminate(application);
  }
  application.setDelegate(nullptr);
  application.setRegistrationHandler(nullptr);
  app_.reset();
  composer_.stopServices();
  platform_.reset();
  demo_.reset();
}

}  // namespace platform::gtk
