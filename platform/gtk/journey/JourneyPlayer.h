#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ApplicationDelegate.h"
#include "platform/Payload.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/GtkPlatform.h"
#include "tools/journey/JourneyChecks.h"
#include "tools/journey/JourneyParser.h"
#include "tools/journey/JourneyStatus.h"

namespace platform::gtk {

class EngineWebView;
class JourneyShot;

// The world a journey sets up before the launch.
struct JourneyWorld {
  PlatformOptions platform;
  std::optional<std::pair<int, int>> windowSize;
};

// What the player asks of the shell it drives: the same entry points the
// desktop uses.
struct JourneyHooks {
  // Builds the platform in that world and launches the app with those
  // options; the player is attached to the platform before the app is made.
  std::function<bool(JourneyWorld world, std::optional<Payload> push,
                     std::optional<std::string> address)>
      launch;
  // A later `fjordpost ADDRESS`.
  std::function<void(const std::string& written)> open;
  // A payload the push service hands over: the in-app alert while the
  // window is active, otherwise the desktop notification, chosen.
  std::function<void(const Payload& payload)> push;
  // The push registration's answer: the device token, or its failure
  // (nothing).
  std::function<void(std::optional<std::vector<std::uint8_t>> token)> registration;
  // The demo site holds each page's answer until it is released (manual
  // loads), or answers at once.
  std::function<void(bool hold)> holdLoads;
  // Answers the held page at the address, or breaks it off.
  std::function<void(const std::string& address, bool deliver)> releaseLoad;
  // The demo site serves the page at the address with that title from now
  // on; why it cannot, when it cannot.
  std::function<std::optional<std::string>(const std::string& address, const std::string& title)>
      pageTitle;
  // The desktop's memory pressure.
  std::function<void()> memory;
  // The application's shutdown: the app is told it terminates.
  std::function<void()> terminate;
  // The journey is over with this status: the app ends with it.
  std::function<void(int status)> finish;
};

// Plays a journey on the real shell: each command goes through the widget,
// the engine or the entry point a reader or the desktop would use, then the
// player waits (with a bound) until the step's effects have come through
// before the next line. The trace goes to standard output, the checks are
// the journey runner's, with the same windows and statuses.
class JourneyPlayer {
 public:
  JourneyPlayer(std::vector<std::string> lines, JourneyWorld world, JourneyHooks hooks);
  ~JourneyPlayer();
  JourneyPlayer(const JourneyPlayer&) = delete;
  JourneyPlayer& operator=(const JourneyPlayer&) = delete;

  void start();
  // Called by the launch hook once the platform stands, before the app.
  void attach(GtkPlatform& platform);
  // The app ended through its own exit: the journey still runs on to its
  // end, with its checks, and a later command for the app is an error.
  void appExited(int status);
  // Where `shot NAME` writes NAME.png; without a folder it writes nothing.
  void setShots(std::filesystem::path folder) { shots_ = std::move(folder); }

 private:
  using Command = fjordpost::journey::JourneyCommand;
  // Why the command cannot be carried out; nothing when it runs.
  std::optional<std::string> execute(const Command& command);
  std::optional<std::string> world(const Command& command);
  std::optional<std::string> reader(const Command& command);
  std::optional<std::string> system(const Command& command);
  std::optional<std::string> tap(const Command& command);
  // A navigation the engine makes itself: a step through the view's
  // history, or its reload.
  std::optional<std::string> engineNavigation(const Command& command, EngineWebView& view,
                                              const std::string& label);
  std::optional<std::string> endLoad(const Command& command, int screen);
  // Why the app cannot take a command now.
  std::optional<std::string> needsRunningApp() const;
  std::optional<std::string> press(const std::string& word, int screen);
  // The window takes a root view of root_'s size; the step waits for it.
  std::optional<std::string> resize();
  // Whether the screen's root view has the size; asks the window for it
  // (sized around it) while it has not.
  bool rootFits();
  std::optional<std::string> rotate(const Command& command);
  std::optional<std::string> style(const Command& command);
  std::optional<std::string> shot(const Command& command);
  // A share sheet still showing is cancelled before the reader uses the
  // window again, as a reader closes it first.
  void closeShareSheet();

  void advance();
  void stop(fjordpost::journey::JourneyStatus status, const std::string& why = {});
  // The step is over: what it caused has come through.
  bool settled();
  // What the step is waiting for, for the message when it never comes.
  void awaitLine(std::string start, std::string what);
  // Until the window is the active one, or an alert has the focus.
  void awaitActive(std::string what);
  EngineWebView* topView(bool menu) const;
  std::optional<int> topScreen() const;

  static gboolean onTick(gpointer self);
  static gboolean onResume(gpointer self);
  static void onTapPlace(GObject* source, GAsyncResult* result, gpointer self);

  std::vector<std::string> source_;
  JourneyWorld world_;
  JourneyHooks hooks_;
  GtkPlatform* platform_ = nullptr;
  glib::GObjectPtr<GCancellable> cancellable_;
  int listener_ = 0;
  std::vector<std::string> lines_;
  fjordpost::journey::JourneyChecks checks_;
  bool checksFailed_ = false;
  bool launched_ = false;
  bool terminated_ = false;
  std::optional<int> exitStatus_;
  bool manualLoads_ = false;
  // Seconds a `wait` before the launch moved the world's clock on.
  double waitedBeforeLaunch_ = 0;
  // The screen's root view, below the header bar, as the journey gives it
  // (`size`, `device`): the simulated platform's root view, in pixels.
  // Until then the window has the shell's own size.
  std::optional<std::pair<int, int>> root_;
  // The asks for the window's size that fit the root view.
  struct Fit {
    int asks = 0;
    std::pair<int, int> shownWhenAsked;
    std::chrono::steady_clock::time_point askedAt;
  };
  Fit fit_;
  // A window of the desktop's that takes the focus in front of the app.
  GtkWidget* inFront_ = nullptr;
  bool finished_ = false;
  std::size_t next_ = 0;
  int lineNumber_ = 0;
  guint tick_ = 0;
  guint resume_ = 0;
  // The step under way.
  std::size_t stepStart_ = 0;
  std::chrono::steady_clock::time_point stepBegan_;
  std::chrono::steady_clock::time_point lastLine_;
  std::optional<std::pair<std::string, std::string>> awaited_;
  std::function<bool()> condition_;
  std::string conditionWhat_;
  std::optional<std::string> stepFailure_;
  std::optional<std::filesystem::path> shots_;
  // The picture the step takes, until the next step.
  std::unique_ptr<JourneyShot> shot_;
  bool shotTaken_ = false;
};

}  // namespace platform::gtk
