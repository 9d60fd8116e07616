#include "platform/services/GLibScheduler.h"

#include <utility>

namespace platform::services {

GLibScheduler::GLibScheduler() : context_(g_main_context_ref_thread_default()) {}

GLibScheduler::~GLibScheduler() {
  for (auto& [id, pending] : pending_) {
    g_source_destroy(pending.source);
    g_source_unref(pending.source);
  }
  g_main_context_unref(context_);
}

Scheduler::TaskId GLibScheduler::runAfter(std::chrono::milliseconds delay,
                                          std::function<void()> task) {
  const TaskId id = nextId_++;
  const auto ms = static_cast<guint>(std::max<std::chrono::milliseconds::rep>(0, delay.count()));
  GSource* source = g_timeout_source_new(ms);
  g_source_set_callback(source, &GLibScheduler::fire, new Trampoline{this, id},
                        [](gpointer data) { delete static_cast<Trampoline*>(data); });
  pending_.emplace(id, Pending{source, std::move(task)});
  g_source_attach(source, context_);
  return id;
}

void GLibScheduler::cancel(TaskId id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) {
    return;
  }
  g_source_destroy(it->second.source);
  g_source_unref(it->second.source);
  pending_.erase(it);
}

gboolean GLibScheduler::fire(gpointer data) {
  auto* trampoline = static_cast<Trampoline*>(data);
  GLibScheduler* owner = trampoline->owner;
  auto it = owner->pending_.find(trampoline->id);
  if (it != owner->pending_.end()) {
    // Erase first: the task may schedule again or destroy its owner's state.
    std::function<void()> task = std::move(it->second.task);
    g_source_unref(it->second.source);
    owner->pending_.erase(it);
    task();
  }
  return G_SOURCE_REMOVE;
}

}  // namespace platform::services
