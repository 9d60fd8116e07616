#pragma once

#include <libsoup/soup.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/glib/GObjectPtr.h"
#include "platform/services/HttpMessage.h"

namespace platform::services {

// Asynchronous request/response exchanges over one libsoup session. Make it,
// use it and destroy it on one thread; completions run on the thread-default
// main context of that thread, never inside send().
class HttpClient {
 public:
  using RequestId = std::uint64_t;
  using Completion = std::function<void(const HttpResponse&)>;

  // Exchanges that see no progress for the I/O timeout fail with status 0.
  explicit HttpClient(std::chrono::seconds ioTimeout = std::chrono::seconds(30));
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  // Cancels what is still in flight; those completions never run.
  ~HttpClient();

  RequestId send(const HttpRequest& request, Completion done);
  // The completion of a cancelled exchange never runs.
  void cancel(RequestId id);
  std::size_t pendingCount() const { return pending_.size(); }

  // One exchange that blocks the calling thread for at most the budget, to
  // the millisecond; nothing else of the thread runs meanwhile. Meant for the
  // last sends at shutdown only.
  static HttpResponse sendBlocking(const HttpRequest& request, std::chrono::milliseconds budget);

  // A message for the request, or nullptr when its address is not valid.
  static SoupMessage* buildMessage(const HttpRequest& request);
  static HttpResponse responseOf(SoupMessage* message, GBytes* body, GError* error);

 private:
  struct Exchange;
  static void finished(GObject* source, GAsyncResult* result, gpointer data);
  static gboolean failLater(gpointer data);

  glib::GObjectPtr<SoupSession> session_;
  GMainContext* context_;
  RequestId nextId_ = 1;
  std::map<RequestId, Exchange*> pending_;
};

}  // namespace platform::services
