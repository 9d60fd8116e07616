#include "platform/services/backend/BackendThread.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace platform::services {
namespace {

// One piece of work handed to the backend's thread, and its end awaited.
struct Handed {
  std::function<void()> work;
  std::mutex mutex;
  std::condition_variable doneChanged;
  bool done = false;
};

gboolean runHanded(gpointer data) {
  auto* handed = static_cast<Handed*>(data);
  handed->work();
  std::lock_guard<std::mutex> lock(handed->mutex);
  handed->done = true;
  handed->doneChanged.notify_one();
  return G_SOURCE_REMOVE;
}

void handOver(GMainContext* context, std::function<void()> work) {
  Handed handed;
  handed.work = std::move(work);
  g_main_context_invoke(context, runHanded, &handed);
  std::unique_lock<std::mutex> lock(handed.mutex);
  handed.doneChanged.wait(lock, [&] { return handed.done; });
}

}  // namespace

BackendThread::BackendThread()
    : context_(g_main_context_new()), loop_(g_main_loop_new(context_, FALSE)) {}

Result<std::unique_ptr<BackendThread>> BackendThread::start(BackendOptions options) {
  std::unique_ptr<BackendThread> thread(new BackendThread());
  std::mutex mutex;
  std::condition_variable startedChanged;
  bool started = false;
  BackendThread* self = thread.get();
  self->thread_ = std::thread([self, &options, &mutex, &startedChanged, &started] {
    g_main_context_push_thread_default(self->context_);
    self->serve(std::move(options));
    {
      std::lock_guard<std::mutex> lock(mutex);
      started = true;
      startedChanged.notify_one();
    }
    // options and the rest of start's frame are not touched from here on.
    if (self->backend_) {
      g_main_loop_run(self->loop_);
      self->backend_.reset();
      // What the backend's end left to do (closing connections) is done.
      while (g_main_context_iteration(self->context_, FALSE)) {
      }
    }
    g_main_context_pop_thread_default(self->context_);
  });
  {
    std::unique_lock<std::mutex> lock(mutex);
    startedChanged.wait(lock, [&] { return started; });
  }
  if (!self->backend_) {
    return Failure{self->failure_};
  }
  return {std::move(thread)};
}

void BackendThread::serve(BackendOptions options) {
  auto started = LocalBackend::start(std::move(options));
  if (!started) {
    failure_ = started.error();
    return;
  }
  backend_ = std::move(started).value();
  collectUrl_ = backend_->collectUrl();
  audienceUrl_ = backend_->audienceUrl();
  installationsUrl_ = backend_->installationsUrl();
  streamUrl_ = backend_->streamUrl();
}

void BackendThread::call(const std::function<void(LocalBackend&)>& work) {
  if (!backend_) {
    return;
  }
  handOver(context_, [this, &work] { work(*backend_); });
}

BackendThread::~BackendThread() {
  if (thread_.joinable()) {
    if (backend_) {
      handOver(context_, [this] { g_main_loop_quit(loop_); });
    }
    thread_.join();
  }
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

}  // namespace platform::services
