#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "journey/JourneyClock.h"
#include "journey/JourneyCommands.h"
#include "journey/JourneyLifecycle.h"
#include "journey/JourneyPlay.h"
#include "platform/ApplicationDelegate.h"
#include "platform/Payload.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/GtkPlatform.h"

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
  // The demo site stops serving: later loads fail, as when the network
  // goes away mid-read.
  std::function<void()> stopSite;
  // The journey is over with this status: the app ends with it.
  std::function<void(int status)> finish;
  // The newsroom on the demo's local backend: publishes the payloads (as
  // updates of the sequence's notification, when one is named), or deletes
  // the sequence's message; false while the app's push stream does not
  // listen there yet.
  std::function<bool(const std::vector<std::string>& payloads, const std::string& sequence)>
      publish;
  std::function<bool(const std::string& sequence)> withdraw;
  // How many messages and withdrawals the app's push stream has brought.
  std::function<std::size_t()> streamEvents;
  // Whether pushes that came while the app was away wait to be offered as
  // its alert once the window is active (no notification server took them).
  std::function<bool()> pushesKept;
  // Whether the demo site was asked for the address with that method (and
  // that header field, name in any case, value exact).
  std::function<bool(const std::string& method, const std::string& address,
                     const std::optional<std::pair<std::string, std::string>>& header)>
      requestMade;
};

// Plays a journey on the real shell: each command goes through the widget,
// the engine or the entry point a reader or the desktop would use, then the
// player waits (with a bound) until the step's effects have come through
// before the next line. The trace goes to standard output; the reading, the
// checks and the statuses are the journey language's, shared with the
// simulated runner.
//
// Its members are defined by concern: the play, its settling and the launch
// (JourneyPlayer.cpp), the world and the window's shape
// (JourneyPlayerWorld.cpp), the reader's commands (JourneyPlayerReader.cpp),
// the desktop's entry points (JourneyPlayerSystem.cpp), what the reader does
// in the page itself (JourneyPlayerPage.cpp), what is read from the window
// (JourneyPlayerWindow.cpp) and the checks of both (JourneyPlayerChecks.cpp),
// and the desktop around the app, the newsroom and programs outside it
// (JourneyPlayerDesktop.cpp).
class JourneyPlayer : private fjordpost::journey::JourneyCommands {
 public:
  JourneyPlayer(std::vector<std::string> lines, JourneyWorld world, JourneyHooks hooks);
  ~JourneyPlayer() override;
  JourneyPlayer(const JourneyPlayer&) = delete;
  JourneyPlayer& operator=(const JourneyPlayer&) = delete;

  void start();
  // Called by the launch hook once the platform stands, before the app.
  void attach(GtkPlatform& platform);
  // The app ended through its own exit: the journey still runs on to its
  // end, with its checks, and a later command for the app is an error.
  void appExited(int status);
  // The app quit by itself (the reader's Quit, or a closed window without a
  // receiver), after its termination: the journey's checks run on the
  // trace it left, and the journey ends with its status.
  void appQuit();
  // Each lifecycle callback the app has had, for `expect-lifecycle`.
  void lifecycleChanged(LifecycleEvent event) { lifecycle_.heard(event); }
  // Where `shot NAME` writes NAME.png; without a folder it writes nothing.
  void setShots(std::filesystem::path folder) { shots_ = std::move(folder); }

 private:
  using NetworkState = fjordpost::journey::NetworkState;
  using LoadMode = fjordpost::journey::LoadMode;
  using DesktopStyle = fjordpost::journey::DesktopStyle;
  using WebViewRole = fjordpost::journey::WebViewRole;
  using ReaderButton = fjordpost::journey::ReaderButton;
  using TapBy = fjordpost::journey::TapBy;
  using StepEnd = fjordpost::journey::StepEnd;

  // The world (JourneyPlayerWorld.cpp).
  Outcome device(UserInterfaceIdiom idiom) override;
  Outcome os(const std::string& version) override;
  Outcome size(double width, double height) override;
  Outcome network(NetworkState state) override;
  Outcome tracking(bool enabled) override;
  Outcome adid(const std::string& identifier) override;
  Outcome userAgent(const std::string& agent) override;
  Outcome title(const std::string& address, const std::string& title) override;
  Outcome loads(LoadMode mode) override;
  Outcome wait(double seconds) override;
  Outcome style(DesktopStyle style) override;
  Outcome shot(const std::string& name) override;
  // Starting (JourneyPlayer.cpp).
  Outcome launch(const std::optional<Payload>& push,
                 const std::optional<std::string>& address) override;
  // The reader (JourneyPlayerReader.cpp).
  Outcome tap(const std::string& address, NavigationType type, TapBy by, WebViewRole view) override;
  Outcome finish(WebViewRole view) override;
  Outcome fail(WebViewRole view) override;
  Outcome button(ReaderButton button) override;
  Outcome pull() override;
  Outcome navBack() override;
  Outcome rotate(InterfaceOrientation orientation, double seconds) override;
  Outcome alert(const std::string& button) override;
  // The desktop (JourneyPlayerSystem.cpp).
  Outcome push(const Payload& payload) override;
  Outcome token(const std::vector<std::uint8_t>& bytes) override;
  Outcome tokenFail() override;
  Outcome open(const std::string& written) override;
  Outcome resign() override;
  Outcome background() override;
  Outcome foreground(StepEnd end) override;
  Outcome active() override;
  Outcome terminate() override;
  Outcome memory() override;
  // The desktop around the app, the newsroom and programs outside it
  // (JourneyPlayerDesktop.cpp).
  Outcome appMenu() override;
  Outcome receiver(bool on) override;
  Outcome signOut() override;
  Outcome close() override;
  Outcome minimise() override;
  Outcome quit() override;
  Outcome publish(const std::vector<std::string>& payloads, const std::string& sequence,
                  fjordpost::journey::PublishWait wait) override;
  Outcome withdraw(const std::string& sequence) override;
  Outcome waitFile(const std::string& file) override;
  PlatformCheck check(const fjordpost::journey::JourneyCommand& check) override;

  // The page and the window (JourneyPlayerPage.cpp, JourneyPlayerWindow.cpp,
  // JourneyPlayerChecks.cpp).
  Outcome await(const std::string& start, std::size_t from) override;
  Outcome pageLink(const std::string& href, WebViewRole view, LinkPress how) override;
  Outcome submitForm(const std::string& action, WebViewRole view) override;
  Outcome dialog(fjordpost::journey::DialogAnswer answer) override;
  Outcome shareRespond(const std::string& choice) override;
  Outcome retry() override;
  Outcome crash() override;
  Outcome stopSite() override;
  Outcome textScale(double factor) override;
  Outcome resizeWindow(double width, double height) override;
  Outcome measure(const fjordpost::journey::JourneyCommand& command) override;
  Outcome checkWindow(const fjordpost::journey::JourneyCommand& command) override;
  Outcome checkLifecycle(const std::vector<LifecycleEvent>& expected) override;

  Outcome appUnavailable() const override;
  const std::vector<std::string>& traceLines() const override { return lines_; }
  void report(const std::string& line) override;

  // A navigation the engine makes itself: a step through the view's
  // history, or its reload.
  Outcome engineNavigation(const std::string& address, NavigationType type, EngineWebView& view,
                           const std::string& label);
  Outcome endLoad(WebViewRole view, bool finished);
  // The root view's new size from `device` or `size`.
  Outcome rootSize(int width, int height);
  // The window takes a root view of root_'s size; the step waits for it.
  Outcome resize();
  // Whether the screen's root view has the size; asks the window for it
  // (sized around it) while it has not.
  bool rootFits();
  // A share sheet still showing is cancelled before the reader uses the
  // window again, as a reader closes it first.
  void closeShareSheet();
  // The header bar's menu button ("Hovedmeny"), and its menu closed.
  GtkWidget* appMenuButton() const;
  void closeAppMenu();
  // Until the newsroom's publication went out and the app's stream has
  // brought `until` of the journey's messages and withdrawals.
  void awaitStream(std::function<bool()> send, std::size_t until, std::string what);

  // Gives the window the focus as a window manager would.
  static void presentNow(GtkWindow* window);

  void advance();
  // The journey is over: the shell ends with its status.
  void finishJourney();
  // The step is over: what it caused has come through.
  bool settled();
  // What the step is waiting for, for the message when it never comes.
  void awaitLine(std::string start, std::string what);
  // Until the window is the active one, or an alert has the focus.
  void awaitActive(std::string what);
  // The app is active and has offered what it kept for the window's
  // return (which then shows as its alert).
  bool activeAndOffered() const;
  EngineWebView* topView(bool menu) const;
  std::optional<int> topScreen() const;

  // Runs a script in the web view; `answered` hears its answer unless the
  // player has gone (the engine's late answers are cancelled).
  void askPage(EngineWebView& view, const std::string& script,
               std::function<void(const class ScriptAnswer&)> answered);
  // The step waits until `condition` holds; when it never does within the
  // bound, the check fails with `failure()`'s text and the journey goes on.
  void awaitCheck(std::function<bool()> condition, std::function<std::string()> failure);
  // A check that waits on the page: runs `script` in it, and again while
  // `accepted` turns its answers down (the page may be between documents,
  // or not there yet), at most every 50 ms, as `awaitCheck` waits. An
  // unanswered script is JSON null.
  void awaitPageAnswer(EngineWebView& page, std::string script,
                       std::function<bool(const nlohmann::json& answer)> accepted,
                       std::function<std::string()> failure);
  // The measures that wait for frames of the window.
  Outcome measureToolbarHeights(int height);
  // Watches the heights the article toolbar is drawn at, from a resize on,
  // until a `measure toolbar-heights` has read them.
  GtkWidget* articleToolbar();
  void watchToolbar();
  void stopToolbarWatch();
  Outcome measureColour(int x, int y);
  static gboolean onToolbarTick(GtkWidget* bar, GdkFrameClock*, gpointer self);
  static gboolean onColourTick(GtkWidget* window, GdkFrameClock*, gpointer self);
  void stopFrameWatch();

  static gboolean onTick(gpointer self);
  static gboolean onResume(gpointer self);
  static void onTapPlace(GObject* source, GAsyncResult* result, gpointer self);

  std::istringstream source_;
  fjordpost::journey::JourneyPlay play_;
  JourneyWorld world_;
  JourneyHooks hooks_;
  GtkPlatform* platform_ = nullptr;
  glib::GObjectPtr<GCancellable> cancellable_;
  int listener_ = 0;
  std::vector<std::string> lines_;
  bool launched_ = false;
  fjordpost::journey::JourneyLifecycle lifecycle_;
  bool terminated_ = false;
  std::optional<int> exitStatus_;
  bool manualLoads_ = false;
  // The app's clock: it moves only by the journey's `wait`s, before the
  // launch too (the clock the app starts with).
  std::shared_ptr<fjordpost::journey::JourneyClock> clock_;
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
  // The app quit by itself: no command reaches it any more.
  bool quit_ = false;
  // The messages and withdrawals the journey has published.
  std::size_t published_ = 0;
  guint tick_ = 0;
  guint resume_ = 0;
  // The step under way.
  std::size_t stepStart_ = 0;
  // At once: the next command follows in the same turn of the main loop,
  // with nothing waited for.
  StepEnd stepEnd_ = StepEnd::Settled;
  std::chrono::steady_clock::time_point stepBegan_;
  std::chrono::steady_clock::time_point lastLine_;
  std::optional<std::pair<std::string, std::string>> awaited_;
  std::function<bool()> condition_;
  std::string conditionWhat_;
  std::optional<std::string> stepFailure_;
  // A check's failure when its wait never comes through (awaitCheck).
  std::function<std::string()> checkFailure_;
  // The pointer's press of the step has been made (or failed).
  bool pressed_ = false;
  // What the page answered the step's last question, and whether a
  // question is out.
  std::optional<std::string> pageAnswer_;
  bool asking_ = false;
  // The widget whose frames a measure counts, and what it saw.
  glib::GObjectPtr<GtkWidget> watched_;
  guint frameTick_ = 0;
  int frames_ = 0;
  glib::GObjectPtr<GtkWidget> watchedBar_;
  guint barTick_ = 0;
  // The height `measure toolbar-heights` waits for; 0 while none does.
  int targetHeight_ = 0;
  bool heightsReported_ = false;
  std::vector<int> heights_;
  std::pair<int, int> colourAt_;
  std::optional<std::string> colour_;
  std::optional<std::filesystem::path> shots_;
  // The picture the step takes, until the next step.
  std::unique_ptr<JourneyShot> shot_;
  bool shotTaken_ = false;
};

}  // namespace platform::gtk
