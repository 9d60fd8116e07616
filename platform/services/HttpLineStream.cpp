#include "platform/services/HttpLineStream.h"

#include <memory>
#include <string>

#include "platform/services/HttpClient.h"

namespace platform::services {

// Lives until its last asynchronous step has called back, which may be after
// the stream let go of it (owner cleared).
struct HttpLineStream::Connection {
  HttpLineStream* owner;
  glib::GObjectPtr<SoupMessage> message;
  glib::GObjectPtr<GCancellable> cancellable;
  glib::GObjectPtr<GDataInputStream> lines;
};

HttpLineStream::HttpLineStream(LineStreamDelegate& delegate)
    : delegate_(delegate),
      session_(soup_session_new()),
      context_(g_main_context_ref_thread_default()) {
  soup_session_set_user_agent(session_.get(), "Fjordpost-Linux/1.0 ");
}

HttpLineStream::~HttpLineStream() {
  close();
  g_main_context_unref(context_);
}

void HttpLineStream::open(const HttpRequest& request) {
  close();
  connection_ = new Connection{this,
                               glib::GObjectPtr<SoupMessage>(HttpClient::buildMessage(request)),
                               glib::GObjectPtr<GCancellable>(g_cancellable_new()),
                               {}};
  if (!connection_->message) {
    GSource* idle = g_idle_source_new();
    g_source_set_callback(idle, &HttpLineStream::failLater, connection_, nullptr);
    g_source_attach(idle, context_);
    g_source_unref(idle);
    return;
  }
  soup_session_send_async(session_.get(), connection_->message.get(), G_PRIORITY_DEFAULT,
                          connection_->cancellable.get(), &HttpLineStream::responseArrived,
                          connection_);
}

void HttpLineStream::close() {
  if (!connection_) {
    return;
  }
  connection_->owner = nullptr;
  g_cancellable_cancel(connection_->cancellable.get());
  connection_ = nullptr;
}

void HttpLineStream::end(Connection* connection, std::string_view reason) {
  // The connection is freed by the callback that called us.
  connection->owner = nullptr;
  connection_ = nullptr;
  delegate_.streamEnded(reason);
}

gboolean HttpLineStream::failLater(gpointer data) {
  std::unique_ptr<Connection> connection(static_cast<Connection*>(data));
  if (connection->owner) {
    connection->owner->end(connection.get(), "not a valid http address");
  }
  return G_SOURCE_REMOVE;
}

void HttpLineStream::responseArrived(GObject* source, GAsyncResult* result, gpointer data) {
  auto* connection = static_cast<Connection*>(data);
  GError* error = nullptr;
  GInputStream* body = soup_session_send_finish(SOUP_SESSION(source), result, &error);
  HttpLineStream* owner = connection->owner;
  if (!owner) {
    g_clear_object(&body);
    g_clear_error(&error);
    delete connection;
    return;
  }
  if (!body) {
    const std::string reason = error ? error->message : "no answer";
    g_clear_error(&error);
    owner->end(connection, reason);
    delete connection;
    return;
  }
  const unsigned status = soup_message_get_status(connection->message.get());
  if (status < 200 || status >= 300) {
    g_object_unref(body);
    owner->end(connection, "status " + std::to_string(status));
    delete connection;
    return;
  }
  connection->lines.reset(g_data_input_stream_new(body));
  g_object_unref(body);
  g_data_input_stream_set_newline_type(connection->lines.get(), G_DATA_STREAM_NEWLINE_TYPE_LF);
  owner->delegate_.streamOpened();
  // The delegate may have closed or reopened the stream.
  if (!connection->owner) {
    delete connection;
    return;
  }
  owner->readNextLine(connection);
}

void HttpLineStream::readNextLine(Connection* connection) {
  g_data_input_stream_read_line_async(connection->lines.get(), G_PRIORITY_DEFAULT,
                                      connection->cancellable.get(), &HttpLineStream::lineArrived,
                                      connection);
}

void HttpLineStream::lineArrived(GObject* source, GAsyncResult* result, gpointer data) {
  auto* connection = static_cast<Connection*>(data);
  GError* error = nullptr;
  gsize length = 0;
  char* line = g_data_input_stream_read_line_finish_utf8(G_DATA_INPUT_STREAM(source), result,
                                                         &length, &error);
  HttpLineStream* owner = connection->owner;
  if (!owner) {
    g_free(line);
    g_clear_error(&error);
    delete connection;
    return;
  }
  if (!line) {
    const std::string reason = error ? error->message : "end of stream";
    g_clear_error(&error);
    owner->end(connection, reason);
    delete connection;
    return;
  }
  const std::string text(line, length);
  g_free(line);
  owner->delegate_.lineReceived(text);
  if (!connection->owner) {
    delete connection;
    return;
  }
  owner->readNextLine(connection);
}

}  // namespace platform::services
