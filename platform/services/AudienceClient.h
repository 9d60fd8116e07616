#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/AudienceMeter.h"
#include "platform/Clock.h"
#include "platform/services/AudienceBatchEncoder.h"
#include "platform/services/BatchDispatcher.h"

namespace platform::services {

struct AudienceConfig {
  // The audience endpoint (fjordpost::settings::audienceUrl).
  std::string url;
  DispatchPolicy policy;
  // Where queued events wait across launches (owner-only); empty keeps them
  // in memory only.
  std::filesystem::path queueFile = {};
};

// The audience-measurement client: lifecycle events of each meter it makes,
// queued (on disk too, with a queue file) and sent as JSON batches on the
// dispatch interval, retried with backoff. Each event carries an "id" of its
// own, so the endpoint can drop one that a lost answer made us send twice. The composition root
// owns it; it must outlive the meters it makes. The clock, scheduler and log are not owned. Main
// thread only.
class AudienceClient : public AudienceMeterFactory {
 public:
  AudienceClient(AudienceConfig config, const Clock& clock, Scheduler& scheduler, ServiceLog& log);
  AudienceClient(const AudienceClient&) = delete;
  AudienceClient& operator=(const AudienceClient&) = delete;

  std::unique_ptr<AudienceMeter> create(std::string_view site,
                                        std::string_view applicationPath) override;

  // For the shell after applicationWillTerminate: sends what is queued (the
  // closed event) on the calling thread, spending at most about the budget.
  bool flush(std::chrono::milliseconds budget) { return dispatcher_.flushBlocking(budget); }

  std::size_t queuedEventCount() const { return dispatcher_.queuedCount(); }
  std::uint64_t droppedEventCount() const { return dispatcher_.droppedCount(); }

  // Used by the meters.
  void queueEvent(std::string_view site, std::string_view applicationPath, std::string_view event);
  void logIgnoredRecord();

 private:
  const Clock& clock_;
  ServiceLog& log_;
  AudienceBatchEncoder encoder_;
  BatchDispatcher dispatcher_;
};

}  // namespace platform::services
