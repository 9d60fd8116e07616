#include "platform/services/HttpClient.h"

#include <algorithm>
#include <utility>

namespace platform::services {

struct HttpClient::Exchange {
  // Cleared when the client cancels the exchange or goes away first.
  HttpClient* owner;
  RequestId id;
  glib::GObjectPtr<SoupMessage> message;
  glib::GObjectPtr<GCancellable> cancellable;
  Completion done;
};

namespace {

constexpr const char* kUserAgent = "Fjordpost-Linux/1.0 ";

}  // namespace

HttpClient::HttpClient(std::chrono::seconds ioTimeout)
    : session_(soup_session_new()), context_(g_main_context_ref_thread_default()) {
  soup_session_set_timeout(session_.get(), static_cast<guint>(ioTimeout.count()));
  soup_session_set_user_agent(session_.get(), kUserAgent);
}

HttpClient::~HttpClient() {
  for (auto& [id, exchange] : pending_) {
    exchange->owner = nullptr;
    g_cancellable_cancel(exchange->cancellable.get());
  }
  g_main_context_unref(context_);
}

SoupMessage* HttpClient::buildMessage(const HttpRequest& request) {
  g_autoptr(GUri) uri =
      g_uri_parse(request.url.c_str(), static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS), nullptr);
  if (!uri) {
    return nullptr;
  }
  const char* scheme = g_uri_get_scheme(uri);
  const bool http = scheme && (g_ascii_strcasecmp(scheme, "http") == 0 ||
                               g_ascii_strcasecmp(scheme, "https") == 0);
  SoupMessage* message = http ? soup_message_new_from_uri(request.method.c_str(), uri) : nullptr;
  if (!message) {
    return nullptr;
  }
  SoupMessageHeaders* headers = soup_message_get_request_headers(message);
  for (const auto& [name, value] : request.headers) {
    soup_message_headers_replace(headers, name.c_str(), value.c_str());
  }
  if (!request.body.empty() || !request.contentType.empty()) {
    g_autoptr(GBytes) body = g_bytes_new(request.body.data(), request.body.size());
    soup_message_set_request_body_from_bytes(
        message, request.contentType.empty() ? nullptr : request.contentType.c_str(), body);
  }
  return message;
}

HttpResponse HttpClient::responseOf(SoupMessage* message, GBytes* body, GError* error) {
  HttpResponse response;
  if (error) {
    response.error = error->message;
    return response;
  }
  response.status = soup_message_get_status(message);
  if (body) {
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(body, &size));
    response.body.assign(data ? data : "", size);
  }
  return response;
}

HttpClient::RequestId HttpClient::send(const HttpRequest& request, Completion done) {
  const RequestId id = nextId_++;
  auto* exchange =
      new Exchange{this, id, glib::GObjectPtr<SoupMessage>(buildMessage(request)),
                   glib::GObjectPtr<GCancellable>(g_cancellable_new()), std::move(done)};
  pending_.emplace(id, exchange);
  if (!exchange->message) {
    // Report the bad address the same way as any other failure: later.
    g_autoptr(GSource) idle = g_idle_source_new();
    g_source_set_callback(idle, &HttpClient::failLater, exchange, nullptr);
    g_source_attach(idle, context_);
    return id;
  }
  soup_session_send_and_read_async(session_.get(), exchange->message.get(), G_PRIORITY_DEFAULT,
                                   exchange->cancellable.get(), &HttpClient::finished, exchange);
  return id;
}

void HttpClient::cancel(RequestId id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) {
    return;
  }
  Exchange* exchange = it->second;
  pending_.erase(it);
  exchange->owner = nullptr;
  g_cancellable_cancel(exchange->cancellable.get());
}

gboolean HttpClient::failLater(gpointer data) {
  std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(data));
  if (exchange->owner) {
    exchange->owner->pending_.erase(exchange->id);
    HttpResponse response;
    response.error = "not a valid http address";
    exchange->done(response);
  }
  return G_SOURCE_REMOVE;
}

void HttpClient::finished(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<Exchange> exchange(static_cast<Exchange*>(data));
  g_autoptr(GError) error = nullptr;
  g_autoptr(GBytes) body = soup_session_send_and_read_finish(SOUP_SESSION(source), result, &error);
  if (exchange->owner) {
    const HttpResponse response = responseOf(exchange->message.get(), body, error);
    exchange->owner->pending_.erase(exchange->id);
    // The completion may destroy the client; nothing here touches it after.
    exchange->done(response);
  }
}

HttpResponse HttpClient::sendBlocking(const HttpRequest& request,
                                      std::chrono::milliseconds budget) {
  glib::GObjectPtr<SoupMessage> message(buildMessage(request));
  if (!message) {
    HttpResponse response;
    response.error = "not a valid http address";
    return response;
  }
  // On a main context of its own, so that nothing else of the caller's runs
  // in the middle, and cut off at the budget to the millisecond: the
  // session's own timeout counts whole seconds.
  g_autoptr(GMainContext) context = g_main_context_new();
  g_main_context_push_thread_default(context);
  struct Blocking {
    bool finished = false;
    GBytes* body = nullptr;
    GError* error = nullptr;
  } blocking;
  HttpResponse response;
  {
    glib::GObjectPtr<SoupSession> session(soup_session_new());
    soup_session_set_user_agent(session.get(), kUserAgent);
    glib::GObjectPtr<GCancellable> cancellable(g_cancellable_new());
    g_autoptr(GSource) deadline =
        g_timeout_source_new(static_cast<guint>(std::max<long long>(1, budget.count())));
    g_source_set_callback(
        deadline,
        [](gpointer cancel) {
          g_cancellable_cancel(static_cast<GCancellable*>(cancel));
          return G_SOURCE_REMOVE;
        },
        cancellable.get(), nullptr);
    g_source_attach(deadline, context);
    soup_session_send_and_read_async(
        session.get(), message.get(), G_PRIORITY_DEFAULT, cancellable.get(),
        [](GObject* source, GAsyncResult* result, gpointer data) {
          auto* done = static_cast<Blocking*>(data);
          done->body =
              soup_session_send_and_read_finish(SOUP_SESSION(source), result, &done->error);
          done->finished = true;
        },
        &blocking);
    while (!blocking.finished) {
      g_main_context_iteration(context, TRUE);
    }
    g_source_destroy(deadline);
    if (g_error_matches(blocking.error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
      response.error = "no answer within " + std::to_string(budget.count()) + " ms";
    } else {
      response = responseOf(message.get(), blocking.body, blocking.error);
    }
  }
  g_clear_pointer(&blocking.body, g_bytes_unref);
  g_clear_error(&blocking.error);
  // What the session's end left on the context runs before it goes.
  while (g_main_context_iteration(context, FALSE)) {
  }
  g_main_context_pop_thread_default(context);
  return response;
}

}  // namespace platform::services
