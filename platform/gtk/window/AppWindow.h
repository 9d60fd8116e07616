#pragma once

#include <adwaita.h>

#include <memory>
#include <string>

#include "platform/Window.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/ShellContext.h"
#include "platform/gtk/engine/DownloadKeeper.h"
#include "platform/gtk/window/WindowKeys.h"
#include "platform/gtk/window/WindowNavigationStack.h"

namespace platform::gtk {

// The application window from the "Main" layout. It tells the application
// what the desktop does to it (focus, minimising, hiding) and turns a change
// between taller-than-wide and wider-than-tall into a rotation.
class AppWindow final : public Window {
 public:
  // How long the app is told a turn takes, as on the phone: the desktop
  // gives a change of the window's shape no duration of its own.
  static constexpr double kTurnSeconds = 0.3;

  AppWindow(GtkBuilder* layout, ShellContext& context);
  ~AppWindow() override;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;

  NavigationStack& rootViewController() override { return *stack_; }
  void makeKeyAndVisible() override;
  // The first size, before the window shows: not a rotation.
  void setInitialSize(int width, int height);

  GtkWindow* gtkWindow() const { return window_.get(); }
  WindowNavigationStack& stack() { return *stack_; }
  int width() const;
  int height() const;
  // A toast over the page: how a download ended, with "Åpne" for a file
  // that was saved.
  void showDownloadNews(const DownloadNews& news);
  // Reports what the desktop says about the window now, without waiting for
  // it to settle: for a change the shell made itself and knows to be final,
  // such as hiding the window it is about to drop.
  void reportFactsNow();
  // Reports facts still waiting to settle, at once, before the window goes
  // or the app ends: a reader who brings the window back and quits within
  // the quarter second has still made the trip back. Nothing when none wait.
  void reportPendingFacts();
  const std::string& lastToast() const { return lastToast_; }

 private:
  // What the desktop says about the window is reported once it has
  // settled: on X11 without a window manager a hidden window shown again is
  // briefly minimised (the hide's unmap arrives after the show), and a
  // window manager takes the focus away and back while it maps a window.
  // Reported at once, each such flicker would be a trip of its own.
  static constexpr guint kFactsSettleMs = 250;
  void factsChanged();
  static gboolean onFactsSettled(gpointer self);
  void reportFacts();
  void sizeChanged();
  static void onActiveChanged(GObject*, GParamSpec*, gpointer self);
  static void onSizeChanged(GObject*, GParamSpec*, gpointer self);
  static void onSurfaceStateChanged(GObject*, GParamSpec*, gpointer self);
  static void onRealize(GtkWidget*, gpointer self);
  static void onRefresh(GSimpleAction*, GVariant*, gpointer self);
  static void onOpenDownload(GSimpleAction*, GVariant* file, gpointer self);

  ShellContext& context_;
  glib::GObjectPtr<GtkWindow> window_;
  std::unique_ptr<WindowNavigationStack> stack_;
  std::unique_ptr<WindowKeys> keys_;
  GdkSurface* surface_ = nullptr;
  guint factsTimer_ = 0;
  AdwToastOverlay* toasts_ = nullptr;
  std::string lastToast_;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
};

}  // namespace platform::gtk
