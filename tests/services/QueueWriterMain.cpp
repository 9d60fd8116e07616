// A run of the app's two queueing clients that the durable-queue tests kill:
// it queues a few screen views and lifecycle events against a collector and
// an audience endpoint that are down, says "queued" on standard output and
// then keeps retrying until it is killed.
//
//   queue-writer <folder> <collect address> <audience address>
#include <glib.h>

#include <cstdio>
#include <iostream>

#include "platform/glib/SystemClock.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/AudienceClient.h"
#include "platform/services/GLibScheduler.h"

namespace {

class ErrorLog : public platform::services::ServiceLog {
 public:
  void write(std::string_view line) override { std::cerr << line << '\n'; }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace platform::services;
  using namespace std::chrono_literals;
  if (argc != 4) {
    std::cerr << "usage: queue-writer FOLDER COLLECT_URL AUDIENCE_URL\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  platform::glib::SystemClock clock;
  GLibScheduler scheduler;
  ErrorLog log;
  // Sends are tried at once, and fail, so the kill comes between retries.
  const DispatchPolicy policy{.interval = 0ms, .firstRetry = 100ms, .maxRetry = 1s};

  AnalyticsConfig analyticsConfig;
  analyticsConfig.collectUrl = argv[2];
  analyticsConfig.clientIdFile = folder / "analytics-client-id";
  analyticsConfig.appName = "Fjordpost";
  analyticsConfig.appVersion = "1.0";
  analyticsConfig.queueFile = folder / "analytics-queue";
  analyticsConfig.policy = policy;
  AnalyticsClient analytics(analyticsConfig, clock, scheduler, log);
  AudienceClient audience(AudienceConfig{argv[3], policy, folder / "audience-queue"}, clock,
                          scheduler, log);

  platform::Tracker& tracker = analytics.trackerWithTrackingId("UA-555555-1");
  auto meter = audience.create("fjordpost", "fjordpost/fpapp/mobil/ios");
  const auto commit = [&](platform::AudienceEvent event) {
    meter->commit({{meter->eventKey(), meter->eventConstant(event)}});
  };
  commit(platform::AudienceEvent::Started);
  tracker.sendScreenView("Frontpage");
  tracker.sendScreenView("Article");
  commit(platform::AudienceEvent::Background);
  commit(platform::AudienceEvent::Foreground);
  tracker.sendScreenView("Notification open");

  std::cout << "queued" << std::endl;
  g_autoptr(GMainLoop) loop = g_main_loop_new(nullptr, FALSE);
  g_main_loop_run(loop);
  return 0;
}
