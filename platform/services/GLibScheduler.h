#pragma once

#include <glib.h>

#include <map>

#include "platform/services/Scheduler.h"

namespace platform::services {

// Timeouts on a GLib main context: the thread-default context of the thread
// that makes the scheduler. Pending tasks are dropped when it is destroyed.
class GLibScheduler : public Scheduler {
 public:
  GLibScheduler();
  GLibScheduler(const GLibScheduler&) = delete;
  GLibScheduler& operator=(const GLibScheduler&) = delete;
  ~GLibScheduler() override;

  TaskId runAfter(std::chrono::milliseconds delay, std::function<void()> task) override;
  void cancel(TaskId id) override;

 private:
  struct Pending {
    GSource* source;
    std::function<void()> task;
  };
  struct Trampoline {
    GLibScheduler* owner;
    TaskId id;
  };
  static gboolean fire(gpointer data);

  GMainContext* context_;
  TaskId nextId_ = 1;
  std::map<TaskId, Pending> pending_;
};

}  // namespace platform::services
