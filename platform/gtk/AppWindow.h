#pragma once

#include <adwaita.h>

#include <memory>
#include <string>

#include "platform/Window.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/DownloadKeeper.h"
#include "platform/gtk/ShellContext.h"
#include "platform/gtk/WindowKeys.h"
#include "platform/gtk/WindowNavigationStack.h"

namespace platform::gtk {

// The application window from the "Main" layout. It tells the application
// what the desktop does to it (focus, minimising, hiding) and turns a change
// between taller-than-wide and wider-than-tall into a rotation.
class AppWindow final : public Window {
 public:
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
  const std::string& lastToast() const { return lastToast_; }

 private:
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
  AdwToastOverlay* toasts_ = nullptr;
  std::string lastToast_;
  int lastWidth_ = 0;
  int lastHeight_ = 0;
};

}  // namespace platform::gtk
