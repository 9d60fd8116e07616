#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/AnalyticsTracker.h"
#include "platform/Clock.h"
#include "platform/services/BatchDispatcher.h"
#include "platform/services/MeasurementBatchEncoder.h"
#include "platform/services/MeasurementHits.h"
#include "platform/services/PropertyTracker.h"

namespace platform::services {

struct AnalyticsConfig {
  // The collector's single-hit address (fjordpost::settings::analyticsCollectUrl);
  // batches go to its sibling "batch" (see batchUrlFor).
  std::string collectUrl;
  // Holds the installation's client identifier; made on first use.
  std::filesystem::path clientIdFile;
  std::string appName;
  std::string appVersion;
  // The interval here holds until the app sets its own. Hits older than the
  // protocol's queue-time limit (4 hours) are dropped however maxAge is set.
  DispatchPolicy policy;
  // Where queued hits wait across launches (owner-only); empty keeps them in
  // memory only.
  std::filesystem::path queueFile = {};
};

// The web-analytics client: screen views become measurement-protocol hits,
// queued (on disk too, with a queue file) and sent in batches of at most 20
// once per dispatch interval, retried with backoff while the collector
// fails; each hit's queue time counts from when it was made, across launches. The composition
// root owns it; the clock, scheduler and log are not owned and outlive it.
// Main thread only.
class AnalyticsClient : public AnalyticsTracker {
 public:
  AnalyticsClient(AnalyticsConfig config, const Clock& clock, Scheduler& scheduler,
                  ServiceLog& log);
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;
  // Stops reporting uncaught exceptions through this client.
  ~AnalyticsClient() override;

  // Switching on installs a terminate handler (once per process) that queues
  // a fatal exception hit, tries one last blocking send (about two seconds
  // at most) and then calls the handler that was installed before it, or
  // std::abort. A shell that installs its own handler later should call the
  // one std::set_terminate returns to it.
  void setTrackUncaughtExceptions(bool track) override;
  void setDispatchInterval(double seconds) override;
  Tracker& trackerWithTrackingId(std::string_view trackingId) override;
  Tracker* defaultTracker() override { return defaultTracker_; }

  // For the shell at shutdown: the last blocking send of what is queued.
  bool flush(std::chrono::milliseconds budget) { return dispatcher_.flushBlocking(budget); }
  // Queues an exception hit for the default tracker's property; nothing
  // before the first tracker exists.
  void queueException(std::string_view description, ExceptionKind kind);

  const std::string& clientId() const { return identity_.clientId; }
  std::size_t queuedHitCount() const { return dispatcher_.queuedCount(); }
  std::uint64_t droppedHitCount() const { return dispatcher_.droppedCount(); }
  std::uint64_t sentHitCount() const { return dispatcher_.sentCount(); }

  // The batch address beside a collect address: ".../collect" -> ".../batch".
  static std::string batchUrlFor(std::string_view collectUrl);

  // Used by the trackers.
  void queueScreenView(const std::string& trackingId, std::string_view screenName);

 private:
  static std::string loadOrMakeClientId(const std::filesystem::path& file, ServiceLog& log);
  static DispatchPolicy withQueueTimeLimit(DispatchPolicy policy);
  HitIdentity identityFor(const std::string& trackingId) const;
  void reportUncaught(std::string_view description);
  static void onTerminate();

  ServiceLog& log_;
  HitIdentity identity_;
  MeasurementBatchEncoder encoder_;
  BatchDispatcher dispatcher_;
  std::map<std::string, std::unique_ptr<PropertyTracker>, std::less<>> trackers_;
  PropertyTracker* defaultTracker_ = nullptr;
};

}  // namespace platform::services
