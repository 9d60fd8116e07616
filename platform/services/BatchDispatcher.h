#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/services/Backoff.h"
#include "platform/services/BatchEncoder.h"
#include "platform/services/DispatchPolicy.h"
#include "platform/services/HttpClient.h"
#include "platform/services/QueueStore.h"
#include "platform/services/Scheduler.h"
#include "platform/services/ServiceLog.h"

namespace platform::services {

// A bounded queue sent to one endpoint in batches on a schedule, kept on
// disk as well when it has a store file (see QueueStore): an item counts as
// queued once it is written there, and leaves the queue, in memory and on
// disk, only when the endpoint has accepted the batch holding it. Failed
// batches are kept and retried with backoff, so each item reaches the
// endpoint at least once unless the queue overflows (counted), the item
// grows too old for the endpoint (counted) or the endpoint rejects the batch
// outright (4xx, counted). What an earlier run left goes out, in order, soon
// after the dispatcher is made. Everything runs on the main context; nothing
// here blocks but flushBlocking().
class BatchDispatcher {
 public:
  // endpoint: method, address and headers of every batch request; its body
  // comes from the encoder. storeFile: where the queue lasts across runs;
  // empty keeps it in memory only. The encoder, clock, scheduler and log are
  // not owned and must outlive the dispatcher.
  BatchDispatcher(std::string name, HttpRequest endpoint, const BatchEncoder& encoder,
                  const Clock& clock, Scheduler& scheduler, ServiceLog& log, DispatchPolicy policy,
                  const std::filesystem::path& storeFile = {});
  BatchDispatcher(const BatchDispatcher&) = delete;
  BatchDispatcher& operator=(const BatchDispatcher&) = delete;
  // What is still queued stays in the store for the next run (and is lost
  // without one); call flushBlocking() first to send it now.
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
  std::uint64_t expiredCount() const { return expired_; }
  // Whether queued items are kept on disk.
  bool isDurable() const { return store_ && store_->isOpen(); }

 private:
  void armInterval();
  void dispatch();
  void sendNextBatch();
  void batchAnswered(const HttpResponse& response);
  void restore();
  std::vector<std::uint64_t> dropOverflow();
  void dropExpired();
  void forget(std::span<const QueuedItem> items);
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
  std::unique_ptr<QueueStore> store_;

  std::uint64_t nextId_ = 1;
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
  std::uint64_t expired_ = 0;
};

}  // namespace platform::services
