#include "platform/services/AnalyticsClient.h"

#include <glib.h>

#include <atomic>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "platform/services/LocalFiles.h"
#include "platform/services/Randomness.h"

namespace platform::services {

namespace {

// The terminate handler cannot carry state, so the reporting client and the
// handler it replaced live here. Only the main thread installs or clears.
std::atomic<AnalyticsClient*> gReportingClient{nullptr};
std::terminate_handler gPreviousHandler = nullptr;
bool gHandlerInstalled = false;
std::atomic_flag gTerminating = ATOMIC_FLAG_INIT;

constexpr std::chrono::milliseconds kLastSendBudget{2'000};
// The measurement protocol takes queue times of up to four hours.
constexpr std::chrono::seconds kMaxQueueTime{4 * 60 * 60};

std::string describeCurrentException() {
  std::exception_ptr current = std::current_exception();
  if (!current) {
    return "terminate called without an active exception";
  }
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& error) {
    return std::string(typeid(error).name()) + ": " + error.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

AnalyticsClient::AnalyticsClient(AnalyticsConfig config, const Clock& clock, Scheduler& scheduler,
                                 ServiceLog& log)
    : log_(log),
      identity_{"", loadOrMakeClientId(config.clientIdFile, log), config.appName,
                config.appVersion},
      dispatcher_("analytics", HttpRequest{"POST", batchUrlFor(config.collectUrl), {}, {}, {}},
                  encoder_, clock, scheduler, log, withQueueTimeLimit(config.policy),
                  config.queueFile) {}

DispatchPolicy AnalyticsClient::withQueueTimeLimit(DispatchPolicy policy) {
  if (policy.maxAge.count() <= 0 || policy.maxAge > kMaxQueueTime) {
    policy.maxAge = kMaxQueueTime;
  }
  return policy;
}

AnalyticsClient::~AnalyticsClient() {
  AnalyticsClient* self = this;
  gReportingClient.compare_exchange_strong(self, nullptr);
}

std::string AnalyticsClient::batchUrlFor(std::string_view collectUrl) {
  std::string url(collectUrl);
  const std::string_view last = "/collect";
  if (url.size() >= last.size() && url.compare(url.size() - last.size(), last.size(), last) == 0) {
    url.replace(url.size() - last.size(), last.size(), "/batch");
    return url;
  }
  // Any other address is taken to be the batch endpoint itself.
  return url;
}

std::string AnalyticsClient::loadOrMakeClientId(const std::filesystem::path& file,
                                                ServiceLog& log) {
  if (auto stored = readSmallFile(file)) {
    std::string text = *stored;
    while (!text.empty() && g_ascii_isspace(text.back())) {
      text.pop_back();
    }
    if (g_uuid_string_is_valid(text.c_str())) {
      return text;
    }
    log.write("analytics: stored client identifier unreadable, making a new one");
  }
  std::string id = randomUuid();
  if (!writeFileAtomically(file, id + "\n", FileAccess::Shared)) {
    log.write(
        "analytics: warning: could not store the client identifier; this run keeps the one it "
        "made");
  }
  return id;
}

void AnalyticsClient::setTrackUncaughtExceptions(bool track) {
  if (!track) {
    AnalyticsClient* self = this;
    gReportingClient.compare_exchange_strong(self, nullptr);
    return;
  }
  if (!gHandlerInstalled) {
    gPreviousHandler = std::set_terminate(&AnalyticsClient::onTerminate);
    gHandlerInstalled = true;
  }
  gReportingClient.store(this);
}

void AnalyticsClient::setDispatchInterval(double seconds) {
  if (!std::isfinite(seconds)) {
    return;
  }
  dispatcher_.setInterval(std::chrono::milliseconds(std::llround(seconds * 1000.0)));
}

Tracker& AnalyticsClient::trackerWithTrackingId(std::string_view trackingId) {
  auto it = trackers_.find(trackingId);
  if (it == trackers_.end()) {
    std::string id(trackingId);
    it = trackers_.emplace(id, std::make_unique<PropertyTracker>(*this, id)).first;
  }
  if (!defaultTracker_) {
    defaultTracker_ = it->second.get();
  }
  return *it->second;
}

HitIdentity AnalyticsClient::identityFor(const std::string& trackingId) const {
  HitIdentity identity = identity_;
  identity.trackingId = trackingId;
  return identity;
}

void AnalyticsClient::queueScreenView(const std::string& trackingId, std::string_view screenName) {
  dispatcher_.enqueue(screenViewHit(identityFor(trackingId), screenName));
}

void AnalyticsClient::queueException(std::string_view description, ExceptionKind kind) {
  if (!defaultTracker_) {
    return;
  }
  dispatcher_.enqueue(exceptionHit(identityFor(defaultTracker_->trackingId()), description, kind));
}

void AnalyticsClient::reportUncaught(std::string_view description) {
  queueException(description, ExceptionKind::Fatal);
  flush(kLastSendBudget);
}

void AnalyticsClient::onTerminate() {
  // A second terminate (from inside the report, or another thread) goes
  // straight on to the previous handler.
  if (!gTerminating.test_and_set()) {
    if (AnalyticsClient* client = gReportingClient.exchange(nullptr)) {
      try {
        client->reportUncaught(describeCurrentException());
      } catch (...) {
        // Nothing more can be done for the report; the process ends anyway.
      }
    }
  }
  if (gPreviousHandler) {
    gPreviousHandler();
  }
  std::abort();
}

}  // namespace platform::services
