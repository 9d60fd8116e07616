#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform::services {

// Runs tasks later on the thread that owns the scheduler. The service
// clients take every delay (dispatch interval, retry backoff, reconnect)
// from here, so tests can decide when time passes.
class Scheduler {
 public:
  using TaskId = std::uint64_t;

  virtual ~Scheduler() = default;
  // The task runs once, no earlier than the delay from now. Never 0.
  virtual TaskId runAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;
  // Drops a task that has not run yet; unknown or finished ids are ignored.
  virtual void cancel(TaskId id) = 0;
};

}  // namespace platform::services
