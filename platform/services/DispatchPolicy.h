#pragma once

#include <chrono>
#include <cstddef>

namespace platform::services {

// How a batch dispatcher queues and sends.
struct DispatchPolicy {
  // Time from the first queued item to the send. Zero sends at once;
  // a negative interval sends only when flushed.
  std::chrono::milliseconds interval{20'000};
  // Items kept at most; the oldest waiting one goes first when it is full.
  std::size_t capacity = 1000;
  // Items per request at most (the measurement protocol's batch limit).
  std::size_t maxBatch = 20;
  // Bytes of item text per request at most (the protocol's 16 KB for a
  // batch, less room for the queue times); one item always goes.
  std::size_t maxBatchBytes = 15'000;
  // Retry delays after a failed send: doubled from the first to the ceiling.
  std::chrono::milliseconds firstRetry{2'000};
  std::chrono::milliseconds maxRetry{300'000};
  // Items queued longer ago than this are dropped when a batch is made (the
  // collector would refuse them); zero keeps them however old.
  std::chrono::seconds maxAge{0};
};

}  // namespace platform::services
