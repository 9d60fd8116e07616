#include "platform/services/HttpLineStream.h"

#include <array>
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
  glib::GObjectPtr<GInputStream> body;
  std::array<char, 16 * 1024> chunk{};
  std::string pending;    // the start of the line being read
  bool dropping = false;  // inside a line that is too long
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
                               {},
                               {},
                               {},
                               false};
  if (!connection_->message) {
    g_autoptr(GSource) idle = g_idle_source_new();
    g_source_set_callback(idle, &HttpLineStream::failLater, connection_, nullptr);
    g_source_attach(idle, context_);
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
  g_autoptr(GError) error = nullptr;
  connection->body.reset(soup_session_send_finish(SOUP_SESSION(source), result, &error));
  HttpLineStream* owner = connection->owner;
  if (!owner) {
    delete connection;
    return;
  }
  if (!connection->body) {
    owner->end(connection, error ? error->message : "no answer");
    delete connection;
    return;
  }
  const unsigned status = soup_message_get_status(connection->message.get());
  if (status < 200 || status >= 300) {
    // The refused answer is let go before the delegate hears of it, as the
    // delegate may open the stream again.
    connection->body.reset();
    owner->end(connection, "status " + std::to_string(status));
    delete connection;
    return;
  }
  owner->delegate_.streamOpened();
  // The delegate may have closed or reopened the stream.
  if (!connection->owner) {
    delete connection;
    return;
  }
  owner->readNextChunk(connection);
}

void HttpLineStream::readNextChunk(Connection* connection) {
  g_input_stream_read_async(
      connection->body.get(), connection->chunk.data(), connection->chunk.size(),
      G_PRIORITY_DEFAULT, connection->cancellable.get(), &HttpLineStream::chunkArrived, connection);
}

bool HttpLineStream::deliverLines(Connection* connection) {
  std::string& pending = connection->pending;
  std::size_t start = 0;
  for (std::size_t newline = pending.find('\n'); newline != std::string::npos;
       newline = pending.find('\n', start)) {
    const bool dropped = connection->dropping || newline - start > kStreamLineMaxBytes;
    connection->dropping = false;
    const std::string line = dropped ? std::string() : pending.substr(start, newline - start);
    start = newline + 1;
    if (dropped) {
      delegate_.lineDropped(kStreamLineMaxBytes);
    } else {
      delegate_.lineReceived(line);
    }
    if (!connection->owner) {
      return false;
    }
  }
  pending.erase(0, start);
  if (pending.size() > kStreamLineMaxBytes) {
    // Read past the rest of this line without keeping it.
    pending.clear();
    connection->dropping = true;
  }
  return true;
}

void HttpLineStream::chunkArrived(GObject* source, GAsyncResult* result, gpointer data) {
  auto* connection = static_cast<Connection*>(data);
  g_autoptr(GError) error = nullptr;
  const gssize read = g_input_stream_read_finish(G_INPUT_STREAM(source), result, &error);
  HttpLineStream* owner = connection->owner;
  if (!owner) {
    delete connection;
    return;
  }
  if (read <= 0) {
    owner->end(connection, error ? error->message : "end of stream");
    delete connection;
    return;
  }
  const std::string_view bytes(connection->chunk.data(), static_cast<std::size_t>(read));
  if (connection->dropping) {
    // Only what follows the end of the dropped line is kept.
    const std::size_t newline = bytes.find('\n');
    if (newline == std::string_view::npos) {
      owner->readNextChunk(connection);
      return;
    }
    connection->pending.assign("\n");
    connection->pending.append(bytes.substr(newline + 1));
  } else {
    connection->pending.append(bytes);
  }
  if (!owner->deliverLines(connection)) {
    delete connection;
    return;
  }
  owner->delegate_.linesDelivered();
  // The delegate may have closed or reopened the stream.
  if (!connection->owner) {
    delete connection;
    return;
  }
  owner->readNextChunk(connection);
}

}  // namespace platform::services
