#pragma once

#include <glib.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/Result.h"
#include "platform/services/backend/BackendOptions.h"
#include "platform/services/backend/LocalBackend.h"

namespace platform::services {

// The local backend on a thread of its own, serving on that thread's own
// main context. A backend on the app's main loop cannot answer while that
// loop is blocked, and the app's shutdown flushes block it while they wait
// for their answers; on its own thread it answers them.
class BackendThread {
 public:
  // Nothing, with the reason, when the backend cannot listen.
  static Result<std::unique_ptr<BackendThread>> start(BackendOptions options);
  // Stops the backend on its thread and waits for the thread to end.
  ~BackendThread();
  BackendThread(const BackendThread&) = delete;
  BackendThread& operator=(const BackendThread&) = delete;

  const std::string& collectUrl() const { return collectUrl_; }
  const std::string& audienceUrl() const { return audienceUrl_; }
  const std::string& installationsUrl() const { return installationsUrl_; }
  const std::string& streamUrl() const { return streamUrl_; }

  // Runs work with the backend on the backend's thread and returns once it
  // has run. The backend is touched nowhere else.
  void call(const std::function<void(LocalBackend&)>& work);

 private:
  BackendThread();
  void serve(BackendOptions options);

  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::unique_ptr<LocalBackend> backend_;
  std::string failure_;
  std::string collectUrl_;
  std::string audienceUrl_;
  std::string installationsUrl_;
  std::string streamUrl_;
  std::thread thread_;
};

}  // namespace platform::services
