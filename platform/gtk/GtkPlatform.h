#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/glib/SystemClock.h"
#include "platform/gtk/DesktopApplication.h"
#include "platform/gtk/ShellContext.h"
#include "platform/gtk/desktop/AdvertisingSettings.h"
#include "platform/gtk/desktop/ConsoleLog.h"
#include "platform/gtk/desktop/MainThreadNotificationCenter.h"
#include "platform/gtk/desktop/NetworkReachability.h"
#include "platform/gtk/desktop/ProcessDefaults.h"
#include "platform/gtk/desktop/RenderPaths.h"
#include "platform/gtk/desktop/SystemHandler.h"
#include "platform/gtk/engine/WebEngine.h"
#include "platform/gtk/tracing/TraceSink.h"
#include "platform/gtk/tracing/TracingAnalytics.h"
#include "platform/gtk/tracing/TracingAudience.h"
#include "platform/gtk/tracing/TracingPushBackend.h"
#include "platform/gtk/window/BuilderStoryboard.h"
#include "platform/gtk/window/DesktopDevice.h"
#include "platform/gtk/window/DialogAlertPresenter.h"
#include "platform/gtk/window/DialogShareSheet.h"
#include "platform/gtk/window/ResourceImages.h"
#include "platform/gtk/window/WidgetToolkit.h"

namespace platform::gtk {

struct PlatformOptions {
  std::optional<std::filesystem::path> traceFile;
  std::string systemVersion = DesktopDevice::kDefaultSystemVersion;
  SessionKind session = SessionKind::Persistent;
  // A network condition given instead of GLib's monitor (tests, journeys).
  std::optional<NetworkCondition> network;
  // The engine's default user agent instead of its own (a journey's world).
  std::optional<std::string> userAgent;
  // The advertising settings instead of the user's (a journey's world).
  std::optional<AdvertisingSettings::Places> advertising;
  // The clock the app reads instead of the system's (a journey's, which
  // moves only by its waits). Shared: the giver moves it on while the app
  // reads it, and it lasts as long as either needs it.
  std::shared_ptr<Clock> clock;
  // The drawing paths chosen at start; launched programs do not inherit them.
  RenderPaths renderPaths;
  // The app's console lines go to standard error: standard output carries
  // the trace alone (a journey's).
  bool consoleToStandardError = false;
};

// The real service clients, when the build has them. Non-owning.
struct ServiceClients {
  PushBackend* push = nullptr;
  AnalyticsTracker* analytics = nullptr;
  AudienceMeterFactory* audience = nullptr;
};

// Every platform interface on GTK, libadwaita and WebKitGTK, built once and
// handed to the app as one context. It outlives the app.
class GtkPlatform {
 public:
  GtkPlatform(GtkApplication* application, PlatformOptions options, ServiceClients services);
  GtkPlatform(const GtkPlatform&) = delete;
  GtkPlatform& operator=(const GtkPlatform&) = delete;

  Platform& platform() { return platform_; }
  TraceSink& trace() { return trace_; }
  WebEngine& engine() { return engine_; }
  DesktopApplication& application() { return application_; }
  ShellContext& context() { return context_; }
  DialogAlertPresenter& alerts() { return alerts_; }
  DialogShareSheet& shareSheet() { return shareSheet_; }
  // The system's clock, which the app reads unless the platform was given
  // a clock of its own (PlatformOptions::clock).
  glib::SystemClock& systemClock() { return systemClock_; }
  DesktopDevice& device() { return device_; }
  AdvertisingSettings& advertising() { return advertising_; }
  // The condition the app reads from its next query on, where the platform
  // was given one instead of GLib's monitor; false otherwise.
  bool setNetworkCondition(NetworkCondition condition);

 private:
  static std::unique_ptr<NetworkConditionSource> networkSource(
      const std::optional<NetworkCondition>& fixed);

  TraceSink trace_;
  MainThreadNotificationCenter notifications_;
  SystemHandler handler_;
  DesktopApplication application_;
  ProcessDefaults defaults_;
  WebEngine engine_;
  ShellContext context_;
  DesktopDevice device_;
  NetworkReachability reachability_;
  AdvertisingSettings advertising_;
  glib::SystemClock systemClock_;
  std::shared_ptr<Clock> givenClock_;
  // The one the app reads: the given clock, else the system's.
  Clock& appClock_;
  ConsoleLog log_;
  ResourceImages images_;
  BuilderStoryboard storyboard_;
  WidgetToolkit toolkit_;
  DialogAlertPresenter alerts_;
  DialogShareSheet shareSheet_;
  TracingPushBackend push_;
  TracingAnalytics analytics_;
  TracingAudience audience_;
  Platform platform_;
};

}  // namespace platform::gtk
