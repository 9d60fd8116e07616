#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/desktop/LifecycleTracker.h"

namespace platform::gtk {

class GtkPlatform;

// Steps through the app in the demo for the end-to-end tests, driven the
// way a reader would (buttons clicked, links clicked inside the page). Steps
// wait for trace lines, not for time, so a tour is as fast as the engine.
// One step a line:
//
//   wait TEXT        until a trace line starting with TEXT has been written
//                    since the tour's last action (consecutive waits look
//                    at the same lines, in any order)
//   wait-title       until the top screen's page has a title: the engine can
//                    report it after the load has finished, and the share
//                    sheet reads it at the tap
//   wait-state active|inactive|background
//                    until the app is in that state
//   wait-dialog      until a page's script dialog shows over the top screen's
//                    page; prints "tour: dialog "MESSAGE" plain" (or "with
//                    stop" when it offers to stop the page's dialogs)
//   dialog ok|cancel|stop
//                    answer it ("stop" only where it is offered)
//   windows          write "tour: windows N, modal M": the shown windows of
//                    the app, and how many of them are modal
//   wait-windows N   until N of the app's windows are on the display
//   wait-storage KEY until the top screen's page has KEY in its local
//                    storage; prints "tour: storage KEY VALUE"
//   storage KEY      one look at KEY in the top screen's page's local
//                    storage; prints "tour: storage KEY VALUE", or
//                    "tour: storage KEY none" when nothing is stored
//   wait-toast TEXT  until the window's latest toast starts with TEXT
//   wait-panel TEXT  until the shell's panel over the top screen's page shows
//                    a title starting with TEXT; prints "tour: panel TITLE:
//                    REASON"
//   pause MS         let the window draw
//   menu | burger | logo | back | forward | share | navback | refresh
//   click PATH       click the link to PATH in the top screen's page
//   click-menu PATH  the same in its menu page
//   submit-menu PATH send the form that posts to PATH in the top screen's
//                    menu page, with its fields, as its button does
//   tap PATH         press and release the pointer over the link to PATH in
//                    the top screen's page, as the reader's mouse does (the
//                    page gets a real click with a user gesture; a click
//                    from a script is not one)
//   alert BUTTON     choose that button of the alert showing
//   share-respond copy|browser|email|cancel
//   expect-name CONTROL NAME
//                    the control's accessible name is NAME (else the tour
//                    fails); CONTROL as for a click below, or navback
//   locate-header    write "tour: header H burger W H" to standard output
//   locate-toolbar   write "tour: toolbar H" (the article's bar) to standard
//                    output
//   wait-toolbar H   until the article's bar is H pixels high, then write
//                    "tour: toolbar heights A B ... H", each height it
//                    was drawn at from this step on
//   text-scale F     the desktop's text-scaling factor becomes F (GNOME's
//                    setting, written as the desktop's settings panel does);
//                    only with GSETTINGS_BACKEND=memory or keyfile, so that
//                    no tour changes a real desktop's settings
//   wait-page-scale F
//                    until the top screen's page is laid out at F times
//                    the standard size (its width in CSS pixels is the
//                    view's over F); writes "tour: page scale F width W of
//                    V, text at R", R the toolkit's font resolution
//                    (1024ths of a dot per inch)
//   style dark|light|system
//                    the window's style forced dark or light, as when the
//                    desktop asks for it, or the desktop's own again
//                    (system); writes "tour: style dark" or "tour: style light"
//   colour X Y       write "tour: colour X Y #rrggbb", what the window draws
//                    at that point once it has laid out what it shows
//   shot FILE        write the window as drawn to FILE (PNG)
//   locate-share     write where the share sheet is to standard output:
//                    "tour: share dialog", or "tour: share popover X Y W H
//                    at "LABEL" X Y W H" (the popover, then its control)
//   resize W H       give the window a new size
//   retry            "Prøv igjen" on the panel over a page that failed
//   crash            end the web process, as when it dies
//   stop-site        the demo site stops serving: later loads fail, as
//                    when the network goes away mid-read
//   hide | show      the desktop hides the window, or shows it again
//   app-menu         open the app's menu (the header bar's "Hovedmeny")
//   close            the desktop closes the window (its close button)
//   receiver on|off  the reader turns "Motta varsler når vinduet er lukket"
//                    on or off in the app's menu
//   sign-out         the reader chooses "Logg ut av avisen" in the app's
//                    menu (its question then shows: `alert Logg ut` or
//                    `alert Avbryt` answers it)
//   windowless       the app has no window and no web view left (else the
//                    tour fails)
//   publish JSON     the newsroom publishes the payload on the demo's local
//                    backend, once the app's push stream listens there
//   flood N JSON     the same N times without a pause, each "{n}" in the
//                    payload written as its number (1 to N)
//   publish-as SEQUENCE JSON
//                    the payload published as an update of the
//                    notification of that sequence id
//   withdraw SEQUENCE
//                    the newsroom deletes that sequence's message, which
//                    withdraws its notification
//   wait-file NAME   until the file NAME exists: a test's program outside
//                    the app (a real desktop server's client) has done its
//                    part; a wait after it also sees what the app wrote
//                    while it waited, as after a wait
//   minimise         the desktop minimises the window (show restores it)
//   focus-away       another program's window takes the focus
//   focus-back       that window goes and the app's window is focused again
//   quit             close the app (status 0), as the reader would
//   clock SECONDS    the app's clock moves on, as after a stay that long
//
// A step that cannot be done, or a wait longer than a minute, ends the app
// with status 3 and a line on standard error.
class Tour {
 public:
  Tour(GtkPlatform& platform, const std::filesystem::path& stepsFile,
       std::function<void(int)> finish);
  ~Tour();
  Tour(const Tour&) = delete;
  Tour& operator=(const Tour&) = delete;

  void start();
  // What `stop-site` does; without it the step cannot be done.
  void setSiteStopper(std::function<void()> stop) { stopSite_ = std::move(stop); }
  // What `publish` and `flood` (the payloads and a sequence id, empty for
  // none) and `withdraw` do; without them the steps cannot be done.
  void setPublisher(
      std::function<bool(const std::vector<std::string>&, const std::string&)> publish,
      std::function<bool(const std::string&)> withdraw) {
    publish_ = std::move(publish);
    withdraw_ = std::move(withdraw);
  }
  // Writes "tour: lifecycle resign|background|foreground|active" to
  // standard output for each callback the app has had, so that a test can
  // count them.
  void lifecycleChanged(LifecycleEvent event);

 private:
  // The header bar's menu button.
  GtkWidget* appMenuButton() const;

  struct Step {
    std::string verb;
    std::string argument;
    int line = 0;
  };

  void parse(const std::string& text);
  void advance();
  // False when the step waits; the tour goes on when its wait ends.
  bool perform(const Step& step);
  bool waitDone();
  void fail(const std::string& why);
  bool click(const std::string& word);
  bool clickLink(const std::string& path, bool menu);
  bool submitMenuForm(const std::string& action);
  void locateShare();
  bool tapLink(const std::string& path);
  static void onTapTarget(GObject* source, GAsyncResult* result, gpointer self);
  bool askPageWidth();
  static void onPageWidth(GObject* source, GAsyncResult* result, gpointer self);
  bool askStorage(const std::string& key);
  static void onStorageAnswer(GObject* source, GAsyncResult* result, gpointer self);
  void locateHeader();
  GtkWidget* toolbar();
  bool waitToolbar(const std::string& height);
  static gboolean onToolbarTick(GtkWidget* bar, GdkFrameClock*, gpointer self);
  // The control a step names: back, forward, share, navback, or a header
  // item by its trace word (logo, burger, menu).
  GtkWidget* control(const std::string& word);

  static gboolean onResume(gpointer self);
  static gboolean onTimeout(gpointer self);
  static gboolean onToolbarTimeout(gpointer self);
  static gboolean onColourTick(GtkWidget* window, GdkFrameClock*, gpointer self);
  static gboolean onColourTimeout(gpointer self);

  GtkPlatform& platform_;
  // Cancels the engine's late answers when the tour goes.
  glib::GObjectPtr<GCancellable> cancellable_;
  std::function<void(int)> finish_;
  std::function<void()> stopSite_;
  std::function<bool(const std::vector<std::string>&, const std::string&)> publish_;
  std::function<bool(const std::string&)> withdraw_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::vector<std::string> lines_;
  std::size_t cursor_ = 0;
  int listener_ = 0;
  std::optional<std::string> waitingFor_;
  guint resume_ = 0;
  guint timeout_ = 0;
  // The window of "another program" that focus-away shows.
  GtkWindow* otherWindow_ = nullptr;
  bool finished_ = false;
  int publishRetries_ = 0;
  int titleChecks_ = 0;
  int fileChecks_ = 0;
  int storageChecks_ = 0;
  bool storageOnce_ = false;
  int stateChecks_ = 0;
  int toastChecks_ = 0;
  int panelChecks_ = 0;
  int dialogChecks_ = 0;
  std::string storageKey_;
  double pageScale_ = 1.0;
  int scaleChecks_ = 0;
  // The article bar's heights while the tour waits for one.
  glib::GObjectPtr<GtkWidget> watchedBar_;
  guint barTick_ = 0;
  int barTarget_ = 0;
  std::vector<int> barHeights_;
  // The point whose colour the tour reads once the window is laid out.
  glib::GObjectPtr<GtkWidget> colourWindow_;
  guint colourTick_ = 0;
  int colourTicks_ = 0;
  int colourX_ = 0;
  int colourY_ = 0;
};

}  // namespace platform::gtk
