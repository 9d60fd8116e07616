#include "platform/gtk/driver/ShellTestDriver.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "platform/gtk/DesktopShell.h"
#include "platform/gtk/demo/DemoSite.h"
#include "platform/gtk/journey/JourneyPlayer.h"

namespace platform::gtk {

ShellTestDriver::ShellTestDriver(DrivenShell& shell) : shell_(shell) {}

ShellTestDriver::~ShellTestDriver() = default;

std::optional<int> ShellTestDriver::takeLaunch(const ShellOptions& options,
                                               PlatformOptions& platformOptions) {
  if (options.journey) {
    return startJourney(options, std::move(platformOptions));
  }
  return std::nullopt;
}

void ShellTestDriver::platformBuilt(const ShellOptions& /*options*/) {
  // The journey reads the trace from its first line on.
  if (journey_) {
    journey_->attach(*shell_.platform());
  }
}

bool ShellTestDriver::appExiting(int status) {
  if (!journey_) {
    return false;
  }
  // The journey's own end closes the app, with the journey's status: the
  // checks after the exit still count.
  journey_->appExited(status);
  return true;
}

void ShellTestDriver::lifecycleChanged(LifecycleEvent event) {
  if (journey_) {
    journey_->lifecycleChanged(event);
  }
}

void ShellTestDriver::shutDown() {
  // A journey whose app quit by itself checks what the app left, its
  // termination included.
  if (journey_ && shell_.app()) {
    journey_->appQuit();
  }
  journey_.reset();
}

int ShellTestDriver::startJourney(const ShellOptions& options, PlatformOptions platformOptions) {
  // Standard output is the journey's trace, line for line, as the journey
  // runner's is; what the app prints goes beside it on standard error.
  platformOptions.consoleToStandardError = true;
  // The demo's pages are untitled unless the journey titles them, as in the
  // simulated world.
  if (DemoSite* demo = shell_.demoSite()) {
    demo->servePagesUntitled();
    demo->keepRequests();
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
    shell_.startApp(options, std::move(world.platform), std::move(push), std::move(url),
                    world.windowSize);
    return true;
  };
  hooks.open = [this](const std::string& written) { shell_.openAddress(written); };
  hooks.push = [this](const Payload& payload) { shell_.receivePush(payload); };
  hooks.registration = [this](std::optional<std::vector<std::uint8_t>> token) {
    // What the push registration answers the app.
    RunningApp* app = shell_.app();
    if (!app) {
      return;
    }
    DesktopApplication& application = shell_.platform()->application();
    if (token) {
      app->delegate().didRegisterForRemoteNotificationsWithDeviceToken(application, *token);
    } else {
      app->delegate().didFailToRegisterForRemoteNotificationsWithError(
          application, Error{"the push service refused the registration"});
    }
  };
  hooks.memory = [this] { shell_.memoryWarning(); };
  hooks.holdLoads = [this](bool hold) {
    if (DemoSite* demo = shell_.demoSite()) {
      demo->setHolding(hold);
    }
  };
  hooks.releaseLoad = [this](const std::string& address, bool deliver) {
    if (DemoSite* demo = shell_.demoSite()) {
      demo->release(address, deliver);
    }
  };
  hooks.pageTitle = [this](const std::string& address,
                           const std::string& title) -> std::optional<std::string> {
    DemoSite* demo = shell_.demoSite();
    if (!demo) {
      return std::string("there is no demo site");
    }
    return demo->servePageTitle(address, title);
  };
  hooks.stopSite = [this] {
    if (DemoSite* demo = shell_.demoSite()) {
      demo->stop();
    }
  };
  hooks.terminate = [this] {
    // The app is told, as at the application's shutdown; the journey's
    // end then closes it without telling it twice.
    if (RunningApp* app = shell_.app()) {
      shell_.reportWindowFactsBeforeEnd();
      app->delegate().applicationWillTerminate(shell_.platform()->application());
    }
  };
  hooks.publish = [this](const std::vector<std::string>& payloads, const std::string& sequence) {
    return shell_.demoSite() && shell_.composer().publishOnDemoBackend(payloads, sequence);
  };
  hooks.withdraw = [this](const std::string& sequence) {
    return shell_.demoSite() && shell_.composer().withdrawOnDemoBackend(sequence);
  };
  hooks.streamEvents = [this] { return shell_.streamEvents(); };
  hooks.pushesKept = [this] { return shell_.pushesKept(); };
  hooks.requestMade = [this](const std::string& method, const std::string& address,
                             const std::optional<std::pair<std::string, std::string>>& header) {
    DemoSite* demo = shell_.demoSite();
    return demo && demo->requestMade(method, address, header);
  };
  hooks.finish = [this](int status) {
    g_application_release(shell_.application());
    shell_.exitWith(status);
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
  g_application_hold(shell_.application());
  journey_->start();
  return 0;
}

}  // namespace platform::gtk
