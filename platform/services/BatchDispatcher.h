#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/services/Backoff.h"
#include "platform/services/BatchEncoder.h"
#include "platform/services/DispatchPolicy.h"
#include "platform/services/HttpClient.h"
#include "platform/services/Scheduler.h"
#include "platform/services/ServiceLog.h"

namespace platform::services {

// A bounded in-memory queue sent to one endpoint in batches on a schedule.
// An item leaves the queue only when the endpoint has accepted the batch
// holding it; failed batches are kept and retried with backoff, so each item
// reaches the endpoint once unless the queue overflows (counted) or the
// endpoint rejects the batch outright (4xx, counted). Everything runs on the
// main context; nothing here blocks but flushBlocking().
class BatchDispatcher {
 public:
  // endpoint: method, address and headers of every batch request; its body
  // comes from the encoder. The encoder, clock, scheduler and log are not
  // owned and must outlive the dispatcher.
  BatchDispatcher(std::string name, HttpRequest endpoint, const BatchEncoder& encoder,
                  const Clock& clock, Scheduler& scheduler, ServiceLog& log, DispatchPolicy policy);
  BatchDispatcher(const BatchDispatcher&) = delete;
  BatchDispatcher& operator=(const BatchDispatcher&) = delete;
  // Drops what is still queued; call flushBlocking() first to keep it.
  ~BatchDispatcher();

  void enqueue(std::string text);
  // Takes effect from the next queued item or the next dispatch.
  void setInterval(std::chrono::milliseconds interval);

  // Sends everything queued now, on the calling thread, spending at most
  // about the budget. True when nothing is left. A batch that was in flight
  // is sent again, so the endpoint may see it twice.
  bool flushBlocking(std::chrono::milliseconds budget);

  // Waiting plus in flight.
  std::size_t queuedCount() const { return queue_.size() + inFlight_.size(); }
  std::uint64_t droppedCount() const { return dropped_; }
  std::uint64_t rejectedCount() const { return rejected_; }
  std::uint64_t sentCount() const { return sent_; }

 private:
  void armInterval();
  void dispatch();
  void sendNextBatch();
  void batchAnswered(const HttpResponse& response);
  void dropOverflow();
  void takeBatch();
  void returnInFlight();
  HttpRequest requestFor(std::span<const QueuedItem> items) const;
  std::string describe(const HttpResponse& response) const;

  std::string name_;
  HttpRequest endpoint_;
  const BatchEncoder& encoder_;
  const Clock& clock_;
  Scheduler& scheduler_;
  ServiceLog& log_;
  DispatchPolicy policy_;
  Backoff backoff_;
  HttpClient http_;

  std::deque<QueuedItem> queue_;
  std::vector<QueuedItem> inFlight_;
  std::optional<HttpClient::RequestId> request_;
  enum class TimerPurpose {
    Interval,
    Retry,
  };
  std::optional<Scheduler::TaskId> timer_;
  TimerPurpose timerPurpose_ = TimerPurpose::Interval;
  std::uint64_t dropped_ = 0;
  std::uint64_t rejected_ = 0;
  std::uint64_t sent_ = 0;
};

}  // namespace platform::services
