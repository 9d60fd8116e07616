#include "platform/sim/SimRunLoop.h"

#include <utility>

namespace platform::sim {

SimRunLoop::~SimRunLoop() {
  // What is released may still queue work or release more; none of it runs.
  releasePending();
  tasks_.clear();
}

void SimRunLoop::post(std::function<void()> task) { tasks_.push_back(std::move(task)); }

void SimRunLoop::releaseLater(std::shared_ptr<void> object) {
  released_.push_back(std::move(object));
}

void SimRunLoop::releasePending() {
  // A destructor may release further objects; keep going until none is left.
  while (!released_.empty()) {
    std::vector<std::shared_ptr<void>> batch;
    batch.swap(released_);
    // Top of the stack first, as they were handed over.
    for (auto& object : batch) {
      object.reset();
    }
  }
}

bool SimRunLoop::drain(std::size_t maxTasks) {
  std::size_t ran = 0;
  releasePending();
  while (!tasks_.empty()) {
    if (ran == maxTasks) {
      return false;
    }
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
    ++ran;
    releasePending();
  }
  return true;
}

}  // namespace platform::sim
