#pragma once

#include <adwaita.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/AppEntries.h"
#include "platform/ApplicationDelegate.h"
#include "platform/MainInterface.h"
#include "platform/Payload.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/AppComposer.h"
#include "platform/gtk/GtkPlatform.h"
#include "platform/gtk/PushNotifications.h"
#include "platform/gtk/ReceiverWindow.h"
#include "platform/gtk/RunningApp.h"
#include "platform/gtk/ShellCommandLine.h"
#include "platform/gtk/ShellDriver.h"
#include "platform/gtk/ShellLaunchSteps.h"
#include "platform/gtk/ShellOptions.h"
#include "platform/gtk/SiteSignOut.h"
#include "platform/gtk/desktop/LifecycleTracker.h"
#include "platform/gtk/desktop/MemoryMonitor.h"
#include "platform/gtk/desktop/PushMerge.h"
#include "platform/gtk/desktop/TextScaling.h"

namespace platform::gtk {

class DemoSite;

// The desktop application: one instance per user (GApplication). The first
// `fjordpost` launches the app; a later `fjordpost ADDRESS` or
// `fjordpost --push FILE.json` hands its address or payload to it.
//
// With "Motta varsler når vinduet er lukket" on, closing the window is a
// trip to the background: the window and every web view go, and what is
// left (the core, the service clients, the push stream) receives pushes
// and posts them as desktop notifications. A chosen notification, an
// address or a later `fjordpost` brings a new window; Quit ends it all.
//
// A driver (the test shell's) may drive it in place of a reader; the app
// runs with none.
class DesktopShell final : public DrivenShell {
 public:
  static constexpr const char* kApplicationId = "no.fp.fjordpost";

  explicit DesktopShell(AppComposer& composer);
  ~DesktopShell() override;
  DesktopShell(const DesktopShell&) = delete;
  DesktopShell& operator=(const DesktopShell&) = delete;

  // Before run(), for the whole run (nullptr: none). With a driver the
  // command line is the test shell's, its options included.
  void setDriver(ShellDriver* driver) { driver_ = driver; }
  int run(int argc, char** argv);

 private:
  // What a driver may ask (DrivenShell).
  GApplication* application() override { return G_APPLICATION(gtkApp_.get()); }
  AppComposer& composer() override { return composer_; }
  GtkPlatform* platform() override { return platform_.get(); }
  RunningApp* app() override { return app_.get(); }
  DemoSite* demoSite() override { return demo_.get(); }
  std::size_t streamEvents() const override { return streamEvents_; }
  bool pushesKept() const override { return notifications_ && notifications_->hasKept(); }
  void exitWith(int status) override;

  ShellProgram program() const { return driver_ ? ShellProgram::TestShell : ShellProgram::App; }
  int launch(const ShellOptions& options);
  // The platform, the app and its launch.
  void startApp(const ShellOptions& options, PlatformOptions platformOptions,
                std::optional<Payload> launchPush, std::optional<Url> launchUrl,
                std::optional<std::pair<int, int>> windowSize) override;
  // A driver's push, as the push service and the desktop hand it over.
  void receivePush(const Payload& payload) override;
  // The system runs short of memory: the screens hear of it.
  void memoryWarning() override;
  int handleLater(const ShellOptions& options, GApplicationCommandLine* commandLine);
  // The refusal of the command line's address or payload, as the one line
  // the command prints; none when the app takes them.
  std::optional<std::string> refusalOf(const ShellOptions& options) const {
    return commandLine_.refusalOf(options);
  }
  void openAddress(const std::string& address) override;
  void deliverPush(const Payload& payload, const std::string& notification = {});
  void notifyPush(const Payload& payload, const std::string& notification);
  void withdrawPush(const std::string& notification);
  // A push kept for want of a notification server is offered in the app
  // once the window is active again.
  void lifecycleChanged(LifecycleEvent event);
  static gboolean onOfferKeptPushes(gpointer self);
  void openPushFromOutside(const Payload& payload);
  void shutdown();
  void reportWindowFactsBeforeEnd() override;
  void addActions();
  // Brings back the window the receiver dropped; false when there is no app.
  bool ensureWindow();

  static int onCommandLine(GApplication*, GApplicationCommandLine*, gpointer self);
  static void onShutdown(GApplication*, gpointer self);
  static void onOpenPush(GSimpleAction*, GVariant*, gpointer self);
  static void onAlertResponse(GSimpleAction*, GVariant*, gpointer self);
  static void onShareResponse(GSimpleAction*, GVariant*, gpointer self);
  static void onSignOut(GSimpleAction*, GVariant*, gpointer self);
  static void onQuit(GSimpleAction*, GVariant*, gpointer self);

  AppComposer& composer_;
  ShellCommandLine commandLine_{composer_};
  glib::GObjectPtr<AdwApplication> gtkApp_;
  RenderPaths renderPaths_;
  // The desktop's text size, for the chrome and the pages, from launch on.
  std::unique_ptr<TextScaling> textScaling_;
  std::unique_ptr<DemoSite> demo_;
  std::unique_ptr<GtkPlatform> platform_;
  std::unique_ptr<RunningApp> app_;
  // Closing the window, its going and its coming back.
  ReceiverWindow receiver_;
  // The app's ways in, from the launch on, for as long as the app lives.
  std::unique_ptr<ShellLaunchSteps> launchSteps_;
  std::unique_ptr<AppEntries> entries_;
  // "Logg ut av avisen", for as long as the platform lives.
  std::unique_ptr<SiteSignOut> signOut_;
  ShellDriver* driver_ = nullptr;
  // The pushes shown as desktop notifications, from the launch on.
  std::unique_ptr<PushNotifications> notifications_;
  // The messages and withdrawals the push stream has brought, for a
  // driver's publications to wait on.
  std::size_t streamEvents_ = 0;
  std::unique_ptr<PushMerge> pushMerge_;
  guint offerKept_ = 0;
  std::unique_ptr<MemoryMonitor> memoryMonitor_;
  bool launched_ = false;
  bool exitRequested_ = false;
  int exitStatus_ = 0;
};

}  // namespace platform::gtk
