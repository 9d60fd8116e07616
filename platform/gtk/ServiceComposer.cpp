#include "platform/gtk/ServiceComposer.h"

#include <glib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/ArticleAddress.h"
#include "app/DeepLink.h"
#include "app/NotificationPayload.h"
#include "app/NotificationRoute.h"
#include "fjordpost/Settings.h"
#include "platform/AppNames.h"
#include "platform/glib/SystemClock.h"
#include "platform/gtk/DesktopShell.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AudienceClient.h"
#include "platform/services/GLibScheduler.h"
#include "platform/services/GLibServiceLog.h"
#include "platform/services/LocalFiles.h"
#include "platform/services/PushClient.h"
#include "platform/services/PushReceiver.h"
#include "platform/services/PushRegistration.h"
#include "platform/services/PushRegistrationDelegate.h"
#include "platform/services/Randomness.h"
#include "platform/services/ServiceEndpoints.h"
#include "platform/services/backend/BackendThread.h"
#include "platform/services/backend/LocalBackend.h"
#include "screens/MainStoryboard.h"

namespace {

namespace gtk = platform::gtk;
namespace settings = fjordpost::settings;

// The app's core: the main storyboard and the delegate that owns the rest.
class CoreApp final : public gtk::RunningApp {
 public:
  explicit CoreApp(platform::Platform& platform)
      : storyboard_(platform), delegate_(platform, storyboard_) {}

  platform::ApplicationDelegate& delegate() override { return delegate_; }
  platform::MainInterface& mainInterface() override { return storyboard_; }
  std::optional<std::string> notificationText(const platform::Payload& payload) override {
    return fjordpost::notificationTextOutside(fjordpost::NotificationPayload::read(payload));
  }

 private:
  fjordpost::MainStoryboard storyboard_;
  fjordpost::AppDelegate delegate_;
};

namespace services = platform::services;

// The real service clients. In demo mode they talk to the local backend,
// started here, and keep their files in a folder of the run's own.
class ServiceComposer final : public gtk::AppComposer,
                              private services::PushReceiver,
                              private services::PushRegistrationDelegate {
 public:
  gtk::ServiceClients startServices(
      bool demo, const std::optional<std::filesystem::path>& backendLog) override {
    services::ServiceEndpoints endpoints;
    std::string streamToken(settings::pushStreamToken);
    std::filesystem::path folder = services::defaultDataFolder();
    if (demo) {
      services::BackendOptions options;
      options.applicationId = std::string(settings::pushApplicationId);
      options.clientKey = std::string(settings::pushClientKey);
      // A token of this run's own: nothing else on the machine can read the
      // demo's streams or publish into them.
      options.streamToken = services::toHex(services::randomBytes(16));
      // On a thread of its own: the shutdown flushes block the main loop
      // while they wait for its answer.
      auto started = services::BackendThread::start(options);
      if (started) {
        backendLog_ = backendLog;
        backend_ = std::move(started).value();
        endpoints.pushInstallationsUrl = backend_->installationsUrl();
        endpoints.pushStreamUrl = backend_->streamUrl();
        endpoints.analyticsCollectUrl = backend_->collectUrl();
        endpoints.audienceUrl = backend_->audienceUrl();
        streamToken = options.streamToken;
      } else {
        g_warning("the local service backend cannot start: %s", started.error().c_str());
      }
      g_autofree gchar* made = g_dir_make_tmp("fjordpost-demo-XXXXXX", nullptr);
      if (made) {
        demoFolder_ = made;
        folder = demoFolder_;
      }
    } else {
      endpoints = services::ServiceEndpoints::fromEnvironment();
      for (const std::string& refused : endpoints.refused) {
        g_warning("%s", refused.c_str());
      }
    }
    // Registration always exists: without an installations server it fails
    // as a failed registration does.
    registration_ = std::make_unique<services::PushRegistration>(endpoints.pushInstallationsUrl,
                                                                 folder / "device-token", log_);
    if (endpoints.empty()) {
      g_message("services are off: no service endpoints are configured");
      return {};
    }
    if (!endpoints.analyticsCollectUrl.empty()) {
      services::AnalyticsConfig analytics;
      analytics.collectUrl = endpoints.analyticsCollectUrl;
      analytics.clientIdFile = folder / "analytics-client-id";
      analytics.appName = std::string(settings::publicationTitle);
      analytics.appVersion = std::string(settings::appVersion);
      analytics.queueFile = folder / "analytics-queue";
      analytics_ = std::make_unique<services::AnalyticsClient>(analytics, clock_, scheduler_, log_);
    }
    if (!endpoints.audienceUrl.empty()) {
      audience_ = std::make_unique<services::AudienceClient>(
          services::AudienceConfig{endpoints.audienceUrl, {}, folder / "audience-queue"}, clock_,
          scheduler_, log_);
    }
    if (!endpoints.pushInstallationsUrl.empty() || !endpoints.pushStreamUrl.empty()) {
      services::PushConfig push;
      push.installationsUrl = endpoints.pushInstallationsUrl;
      push.streamUrl = endpoints.pushStreamUrl;
      push.streamToken = streamToken;
      push.installationFile = folder / "installation.json";
      push.positionFile = folder / "push-position";
      push.missedMaxAge = std::chrono::hours(settings::missedPushHours);
      push.facts = services::InstallationFacts::fromSystem(gtk::DesktopShell::kApplicationId,
                                                           std::string(settings::publicationTitle),
                                                           std::string(settings::appVersion));
      push_ = std::make_unique<services::PushClient>(std::move(push), scheduler_, log_);
    }
    return gtk::ServiceClients{push_.get(), analytics_.get(), audience_.get()};
  }

  std::unique_ptr<gtk::RunningApp> compose(platform::Platform& platform) override {
    return std::make_unique<CoreApp>(platform);
  }

  std::optional<std::string> refusalOfLink(const platform::Url& link) override {
    if (auto refusal = fjordpost::deepLinkRefusal(link.absoluteString())) {
      return std::string(*refusal);
    }
    return std::nullopt;
  }

  std::optional<std::string> refusalOfPush(const platform::Payload& payload) override {
    const fjordpost::NotificationPayload read = fjordpost::NotificationPayload::read(payload);
    if (!read.url) {
      return std::nullopt;
    }
    if (read.urlRefusal) {
      return std::string(fjordpost::describeRefusal(*read.urlRefusal));
    }
    if (auto refusal = fjordpost::articleAddressRefusal(*read.url)) {
      return std::string(fjordpost::describeRefusal(*refusal));
    }
    return std::nullopt;
  }

  void registerForRemoteNotifications(platform::ApplicationDelegate& delegate,
                                      platform::Application& application) override {
    delegate_ = &delegate;
    application_ = &application;
    registration_->registerForRemoteNotifications(*this);
  }

  void startPushDelivery(
      std::function<void(const platform::Payload&, const std::string&)> deliver,
      std::function<void(const std::string&)> withdraw,
      std::function<void(const platform::Payload&, const std::string&)> notify) override {
    deliver_ = std::move(deliver);
    withdraw_ = std::move(withdraw);
    notify_ = std::move(notify);
    if (push_) {
      push_->startReceiving(*this);
    }
  }

  bool publishOnDemoBackend(const std::vector<std::string>& payloadTexts,
                            const std::string& sequence) override {
    if (!backend_) {
      return false;
    }
    bool published = false;
    backend_->call([&](services::LocalBackend& backend) {
      if (backend.subscriberCount(platform::kNewsChannel) > 0) {
        for (const std::string& text : payloadTexts) {
          backend.publish(platform::kNewsChannel, text, sequence);
        }
        published = true;
      }
    });
    return published;
  }

  bool withdrawOnDemoBackend(const std::string& sequence) override {
    if (!backend_) {
      return false;
    }
    bool withdrawn = false;
    backend_->call([&](services::LocalBackend& backend) {
      if (backend.subscriberCount(platform::kNewsChannel) > 0) {
        backend.withdraw(platform::kNewsChannel, sequence, "message_delete");
        withdrawn = true;
      }
    });
    return withdrawn;
  }

  void stopServices() override {
    if (push_) {
      push_->stopReceiving();
    }
    if (registration_) {
      registration_->cancel();
    }
    delegate_ = nullptr;
    application_ = nullptr;
    deliver_ = nullptr;
    withdraw_ = nullptr;
    notify_ = nullptr;
    // The last events (the closed one above all) get a short chance to go.
    if (audience_) {
      audience_->flush(std::chrono::milliseconds(1500));
    }
    if (analytics_) {
      analytics_->flush(std::chrono::milliseconds(1500));
    }
    registration_.reset();
    push_.reset();
    audience_.reset();
    analytics_.reset();
    if (backend_ && backendLog_) {
      writeBackendLog(*backendLog_);
    }
    backend_.reset();
    if (!demoFolder_.empty()) {
      std::error_code error;
      std::filesystem::remove_all(demoFolder_, error);
    }
  }

 private:
  // One JSON object a line, each request as the backend logged it.
  void writeBackendLog(const std::filesystem::path& file) {
    nlohmann::json log;
    backend_->call([&](services::LocalBackend& backend) { log = backend.log().toJson(); });
    std::ofstream out(file);
    for (const nlohmann::json& entry : log) {
      out << entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    }
  }

  void didReceivePayload(const platform::Payload& payload,
                         const std::string& notification) override {
    if (deliver_) {
      deliver_(payload, notification);
    }
  }
  // Missed while the app was closed: desktop notifications, newest first.
  void didReceiveMissedPayloads(const std::vector<services::MissedPush>& newestFirst) override {
    for (const services::MissedPush& missed : newestFirst) {
      if (notify_) {
        notify_(missed.payload, missed.notification);
      }
    }
  }
  void didWithdrawNotification(const std::string& notification) override {
    if (withdraw_) {
      withdraw_(notification);
    }
  }
  void didRegisterWithDeviceToken(std::span<const std::uint8_t> token) override {
    if (delegate_) {
      delegate_->didRegisterForRemoteNotificationsWithDeviceToken(*application_, token);
    }
  }
  void didFailToRegister(std::string_view reason) override {
    if (delegate_) {
      delegate_->didFailToRegisterForRemoteNotificationsWithError(
          *application_, platform::Error{std::string(reason)});
    }
  }

  platform::glib::SystemClock clock_;
  services::GLibScheduler scheduler_;
  services::GLibServiceLog log_;
  std::unique_ptr<services::BackendThread> backend_;
  std::optional<std::filesystem::path> backendLog_;
  std::filesystem::path demoFolder_;
  std::unique_ptr<services::AnalyticsClient> analytics_;
  std::unique_ptr<services::AudienceClient> audience_;
  std::unique_ptr<services::PushClient> push_;
  std::unique_ptr<services::PushRegistration> registration_;
  platform::ApplicationDelegate* delegate_ = nullptr;
  platform::Application* application_ = nullptr;
  std::function<void(const platform::Payload&, const std::string&)> deliver_;
  std::function<void(const std::string&)> withdraw_;
  std::function<void(const platform::Payload&, const std::string&)> notify_;
};

}  // namespace

namespace platform::gtk {

std::unique_ptr<AppComposer> makeServiceComposer() { return std::make_unique<ServiceComposer>(); }

}  // namespace platform::gtk
