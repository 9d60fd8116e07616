#pragma once

#include <adwaita.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/desktop/BackgroundPortal.h"
#include "platform/gtk/desktop/ReceiverMode.h"
#include "platform/gtk/desktop/ReceiverSetting.h"

namespace platform::gtk {

class RunningApp;

// The window with the receiver: what closing it does, its going and its
// coming back, and the reader's switch "Motta varsler når vinduet er
// lukket" (the application's `receive-when-closed` action). With the switch
// on, closing the window is a trip to the background: the window and every
// web view go, the app stays held and receives; a window wanted again is
// made anew from the storyboard.
//
// It reads the shell's platform and app through the shell's own holders:
// either may be missing (before the launch, after the shutdown).
class ReceiverWindow {
 public:
  ReceiverWindow(GApplication* application, const std::unique_ptr<GtkPlatform>& platform,
                 const std::unique_ptr<RunningApp>& app);
  ~ReceiverWindow();
  ReceiverWindow(const ReceiverWindow&) = delete;
  ReceiverWindow& operator=(const ReceiverWindow&) = delete;

  // The reader's switch, as the app's menu shows it.
  void addAction();
  // Started by the autostart entry: true when the app is to receive without
  // a window, false when the reader has turned the switch off since.
  bool startsInBackground();
  // True while the app runs without a window.
  bool receiving() const { return mode_.receiving(); }
  const ReceiverMode& mode() const { return mode_; }
  // At the launch: the desktop's Background portal is asked where it runs.
  void connectPortal(GDBusConnection* bus);
  // The app has its window: from now on closing it is the receiver's to
  // decide.
  void watchWindow();
  // Launched in the background: the window goes without being shown.
  void receiveWithoutWindow();
  // Brings back the window the receiver dropped (not yet shown); false when
  // there is no app.
  bool ensureWindow();
  // Quit: the end of everything, whatever the switch says.
  void quit();
  // The application shuts down.
  void stop() { portal_.reset(); }

 private:
  bool windowClosing();
  void closeToBackground();
  void dropWindow();
  void rebuildWindow();
  void turnReceiver(bool on);
  void askPortal(bool autostart);
  void hold();

  static gboolean onCloseRequest(GtkWindow*, gpointer self);
  static gboolean onDropWindow(gpointer self);
  static void onReceiverChanged(GSimpleAction*, GVariant* state, gpointer self);

  GApplication* application_;
  const std::unique_ptr<GtkPlatform>& platform_;
  const std::unique_ptr<RunningApp>& app_;
  ReceiverSetting setting_;
  ReceiverMode mode_;
  std::unique_ptr<BackgroundPortal> portal_;
  bool held_ = false;
  unsigned dropSource_ = 0;
  // The window's size when it went, for the one that comes back.
  std::optional<std::pair<int, int>> windowSize_;
};

}  // namespace platform::gtk
