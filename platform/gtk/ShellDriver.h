#pragma once

#include <gio/gio.h>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "platform/Payload.h"
#include "platform/Url.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/ShellOptions.h"
#include "platform/gtk/desktop/LifecycleTracker.h"

namespace platform::gtk {

class AppComposer;
class DemoSite;
class RunningApp;

// The shell as a driver sees it: what a program that drives the app in
// place of a reader may ask of it. Only what is running is given: no
// platform or app before the launch, none after the shutdown.
class DrivenShell {
 public:
  virtual ~DrivenShell() = default;
  virtual GApplication* application() = 0;
  virtual AppComposer& composer() = 0;
  virtual GtkPlatform* platform() = 0;
  virtual RunningApp* app() = 0;
  virtual DemoSite* demoSite() = 0;
  // The messages and withdrawals the push stream has brought so far.
  virtual std::size_t streamEvents() const = 0;
  // Pushes kept for want of a notification server, not offered yet.
  virtual bool pushesKept() const = 0;
  // The platform, the app and its launch, as the command line's launch
  // makes them.
  virtual void startApp(const ShellOptions& options, PlatformOptions platformOptions,
                        std::optional<Payload> launchPush, std::optional<Url> launchUrl,
                        std::optional<std::pair<int, int>> windowSize) = 0;
  // An address handed to the running app, as a later `fjordpost ADDRESS`.
  virtual void openAddress(const std::string& address) = 0;
  // A push as the push service and the desktop hand it over: to the app in
  // use, otherwise shown as a notification and chosen.
  virtual void receivePush(const Payload& payload) = 0;
  // The system runs short of memory.
  virtual void memoryWarning() = 0;
  // What the window did lately, reported before a termination.
  virtual void reportWindowFactsBeforeEnd() = 0;
  // Ends the run with the status; the app is not told of a termination.
  virtual void exitWith(int status) = 0;
};

// What drives the shell from the command line instead of a reader: the
// test shell's journey player and end-to-end steps. The app installs none;
// the shell knows them only through this.
class ShellDriver {
 public:
  virtual ~ShellDriver() = default;
  // The launch, with the demo site running: the command's status when the
  // driver takes the launch over (it starts the app itself, when it is
  // time), none for the launch a reader's command makes.
  virtual std::optional<int> takeLaunch(const ShellOptions& options,
                                        PlatformOptions& platformOptions) = 0;
  // The platform is built, the app not yet: what reads the trace starts
  // here, at its first line.
  virtual void platformBuilt(const ShellOptions& options) = 0;
  // The app asks to exit: true when the driver ends the run itself.
  virtual bool appExiting(int status) = 0;
  virtual void lifecycleChanged(LifecycleEvent event) = 0;
  // The app has heard of its end, or there was no app: the driver checks
  // what the app left and lets go of the shell.
  virtual void shutDown() = 0;
};

}  // namespace platform::gtk
