#include "platform/services/BatchDispatcher.h"

#include <algorithm>
#include <utility>

namespace platform::services {

BatchDispatcher::BatchDispatcher(std::string name, HttpRequest endpoint,
                                 const BatchEncoder& encoder, const Clock& clock,
                                 Scheduler& scheduler, ServiceLog& log, DispatchPolicy policy,
                                 const std::filesystem::path& storeFile)
    : name_(std::move(name)),
      endpoint_(std::move(endpoint)),
      encoder_(encoder),
      clock_(clock),
      scheduler_(scheduler),
      log_(log),
      policy_(policy),
      backoff_(policy.firstRetry, policy.maxRetry) {
  policy_.maxBatch = std::max<std::size_t>(1, policy_.maxBatch);
  policy_.capacity = std::max<std::size_t>(1, policy_.capacity);
  if (!storeFile.empty()) {
    store_ = std::make_unique<QueueStore>(storeFile, name_, log_);
    restore();
  }
}

void BatchDispatcher::restore() {
  if (!store_->isOpen()) {
    return;
  }
  nextId_ = store_->nextId();
  for (QueuedItem& item : store_->restored()) {
    queue_.push_back(std::move(item));
  }
  if (queue_.empty()) {
    return;
  }
  log_.write(name_ + ": " + std::to_string(queue_.size()) + " left from the last run");
  store_->remove(dropOverflow());
  // These have waited already: they go at once rather than an interval later.
  if (policy_.interval.count() >= 0) {
    timerPurpose_ = TimerPurpose::Interval;
    timer_ = scheduler_.runAfter(std::chrono::milliseconds(0), [this] {
      timer_.reset();
      dispatch();
    });
  }
}

BatchDispatcher::~BatchDispatcher() {
  if (timer_) {
    scheduler_.cancel(*timer_);
  }
  if (!queue_.empty() || !inFlight_.empty()) {
    log_.write(name_ + ": " + std::to_string(queuedCount()) +
               (isDurable() ? " kept for the next launch" : " unsent at shutdown"));
  }
}

void BatchDispatcher::enqueue(std::string text) {
  QueuedItem item{std::move(text), clock_.now(), nextId_++};
  queue_.push_back(item);
  const std::vector<std::uint64_t> dropped = dropOverflow();
  // One append: the new item and, when the queue was full, the end of the
  // oldest.
  if (store_ && !store_->add(item, dropped) && store_->isOpen()) {
    log_.write(name_ + ": an item too large for the queue store is kept in memory only");
  }
  armInterval();
}

void BatchDispatcher::setInterval(std::chrono::milliseconds interval) {
  policy_.interval = interval;
  if (timer_ && timerPurpose_ == TimerPurpose::Interval) {
    // Restart a pending interval under the new length; a retry keeps its own.
    scheduler_.cancel(*timer_);
    timer_.reset();
    armInterval();
  }
}

std::vector<std::uint64_t> BatchDispatcher::dropOverflow() {
  std::vector<std::uint64_t> ids;
  while (queuedCount() > policy_.capacity && !queue_.empty()) {
    ids.push_back(queue_.front().id);
    queue_.pop_front();
    ++dropped_;
  }
  if (!ids.empty()) {
    log_.write(name_ + ": queue full, dropped the oldest " +
               (ids.size() == 1 ? std::string("item") : std::to_string(ids.size()) + " items") +
               " (" + std::to_string(dropped_) + " dropped in all)");
  }
  return ids;
}

void BatchDispatcher::dropExpired() {
  if (policy_.maxAge.count() <= 0) {
    return;
  }
  const double oldest = clock_.now() - static_cast<double>(policy_.maxAge.count());
  std::vector<std::uint64_t> ids;
  std::erase_if(queue_, [&](const QueuedItem& item) {
    if (item.queuedAt >= oldest) {
      return false;
    }
    ids.push_back(item.id);
    return true;
  });
  if (ids.empty()) {
    return;
  }
  expired_ += ids.size();
  log_.write(name_ + ": dropped " + std::to_string(ids.size()) + " queued more than " +
             std::to_string(policy_.maxAge.count()) + " s ago");
  if (store_) {
    store_->remove(ids);
  }
}

void BatchDispatcher::forget(std::span<const QueuedItem> items) {
  if (!store_) {
    return;
  }
  std::vector<std::uint64_t> ids;
  ids.reserve(items.size());
  for (const QueuedItem& item : items) {
    ids.push_back(item.id);
  }
  store_->remove(ids);
}

void BatchDispatcher::armInterval() {
  if (timer_ || request_ || queue_.empty() || policy_.interval.count() < 0) {
    return;
  }
  timerPurpose_ = TimerPurpose::Interval;
  timer_ = scheduler_.runAfter(policy_.interval, [this] {
    timer_.reset();
    dispatch();
  });
}

void BatchDispatcher::dispatch() { sendNextBatch(); }

void BatchDispatcher::takeBatch() {
  std::size_t count = 0;
  std::size_t bytes = 0;
  while (count < std::min(policy_.maxBatch, queue_.size())) {
    bytes += queue_[count].text.size() + 1;
    if (count > 0 && bytes > policy_.maxBatchBytes) {
      break;
    }
    ++count;
  }
  inFlight_.assign(std::make_move_iterator(queue_.begin()),
                   std::make_move_iterator(queue_.begin() + static_cast<long>(count)));
  queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(count));
}

void BatchDispatcher::returnInFlight() {
  queue_.insert(queue_.begin(), std::make_move_iterator(inFlight_.begin()),
                std::make_move_iterator(inFlight_.end()));
  inFlight_.clear();
}

HttpRequest BatchDispatcher::requestFor(std::span<const QueuedItem> items) const {
  HttpRequest request = endpoint_;
  request.contentType = encoder_.contentType();
  request.body = encoder_.encode(items, clock_.now());
  return request;
}

void BatchDispatcher::sendNextBatch() {
  if (request_) {
    return;
  }
  dropExpired();
  if (queue_.empty()) {
    return;
  }
  takeBatch();
  request_ = http_.send(requestFor(inFlight_),
                        [this](const HttpResponse& response) { batchAnswered(response); });
}

std::string BatchDispatcher::describe(const HttpResponse& response) const {
  return response.status ? "status " + std::to_string(response.status) : response.error;
}

void BatchDispatcher::batchAnswered(const HttpResponse& response) {
  request_.reset();
  const std::size_t count = inFlight_.size();
  if (response.succeeded()) {
    sent_ += count;
    forget(inFlight_);
    inFlight_.clear();
    backoff_.reset();
    // One dispatch empties the queue, a batch at a time.
    sendNextBatch();
    return;
  }
  if (response.retryable()) {
    returnInFlight();
    const std::vector<std::uint64_t> dropped = dropOverflow();
    if (store_) {
      store_->remove(dropped);
    }
    const auto delay = backoff_.next();
    log_.write(name_ + ": send failed (" + describe(response) + "), keeping " +
               std::to_string(count) + ", retry in " + std::to_string(delay.count()) + " ms");
    timerPurpose_ = TimerPurpose::Retry;
    timer_ = scheduler_.runAfter(delay, [this] {
      timer_.reset();
      dispatch();
    });
    return;
  }
  rejected_ += count;
  forget(inFlight_);
  inFlight_.clear();
  log_.write(name_ + ": endpoint refused a batch of " + std::to_string(count) + " (" +
             describe(response) + "), dropped");
  sendNextBatch();
}

bool BatchDispatcher::flushBlocking(std::chrono::milliseconds budget) {
  using SteadyClock = std::chrono::steady_clock;
  const auto deadline = SteadyClock::now() + budget;
  if (timer_) {
    scheduler_.cancel(*timer_);
    timer_.reset();
  }
  if (request_) {
    http_.cancel(*request_);
    request_.reset();
    returnInFlight();
  }
  dropExpired();
  while (!queue_.empty()) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) {
      break;
    }
    takeBatch();
    const HttpResponse response = HttpClient::sendBlocking(requestFor(inFlight_), left);
    if (response.succeeded()) {
      sent_ += inFlight_.size();
      forget(inFlight_);
      inFlight_.clear();
    } else if (response.retryable()) {
      log_.write(name_ + ": last send failed (" + describe(response) + ")");
      returnInFlight();
      break;
    } else {
      rejected_ += inFlight_.size();
      forget(inFlight_);
      inFlight_.clear();
    }
  }
  if (!queue_.empty()) {
    log_.write(name_ + ": " + std::to_string(queue_.size()) + " left unsent");
  }
  // When the process goes on after all, the rest leaves on the usual schedule.
  armInterval();
  return queue_.empty();
}

}  // namespace platform::services
