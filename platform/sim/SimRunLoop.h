#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace platform::sim {

// The main thread's queue of work that the platform does later: web view
// navigations, and the release of screens that left the navigation stack.
// Nothing runs until the driver drains it, so every step is deterministic.
class SimRunLoop {
 public:
  SimRunLoop() = default;
  SimRunLoop(const SimRunLoop&) = delete;
  SimRunLoop& operator=(const SimRunLoop&) = delete;
  ~SimRunLoop();

  void post(std::function<void()> task);

  // Keeps the object alive until the current call into the app has
  // returned: a screen that pops itself from inside one of its own web
  // view's callbacks is destroyed only after that callback, as on the
  // device, where the release waits for the end of the event.
  void releaseLater(std::shared_ptr<void> object);

  // Runs the queued tasks, and those they post, until none is left,
  // releasing what was handed to releaseLater before each task and at the
  // end. False when it stopped at maxTasks, which only an app that keeps
  // loading forever reaches.
  bool drain(std::size_t maxTasks = 100000);

  // Releases what waits for release, now.
  void releasePending();

  bool idle() const { return tasks_.empty() && released_.empty(); }
  std::size_t pendingTasks() const { return tasks_.size(); }

 private:
  std::deque<std::function<void()>> tasks_;
  std::vector<std::shared_ptr<void>> released_;
};

}  // namespace platform::sim
