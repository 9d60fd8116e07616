#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <utility>

#include "platform/services/Scheduler.h"

namespace services_test {

// A scheduler whose time moves only when the test says so. Tasks due at the
// same moment run in the order they were scheduled.
class ManualScheduler : public platform::services::Scheduler {
 public:
  TaskId runAfter(std::chrono::milliseconds delay, std::function<void()> task) override {
    const TaskId id = nextId_++;
    tasks_.emplace(id, Task{now_ + std::max(delay, std::chrono::milliseconds(0)), std::move(task)});
    return id;
  }
  void cancel(TaskId id) override { tasks_.erase(id); }

  // Moves time forward, running every task that falls due on the way, in
  // order of due time, also those scheduled by the tasks themselves.
  void advance(std::chrono::milliseconds by) {
    const auto until = now_ + by;
    while (true) {
      auto next = tasks_.end();
      for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
        if (it->second.due <= until &&
            (next == tasks_.end() || it->second.due < next->second.due)) {
          next = it;
        }
      }
      if (next == tasks_.end()) {
        break;
      }
      now_ = next->second.due;
      std::function<void()> task = std::move(next->second.task);
      tasks_.erase(next);
      task();
    }
    now_ = until;
  }

  std::size_t pendingCount() const { return tasks_.size(); }

 private:
  struct Task {
    std::chrono::milliseconds due;
    std::function<void()> task;
  };
  std::chrono::milliseconds now_{0};
  TaskId nextId_ = 1;
  std::map<TaskId, Task> tasks_;
};

}  // namespace services_test
