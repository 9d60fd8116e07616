#pragma once

#include <libsoup/soup.h>

#include <cstddef>

#include "platform/glib/GObjectPtr.h"
#include "platform/services/HttpMessage.h"
#include "platform/services/LineStreamDelegate.h"

namespace platform::services {

// The longest line a stream hands on: a 64 KiB push payload escaped inside
// a stream event fits several times over. Longer lines are dropped as they
// arrive, never held whole.
inline constexpr std::size_t kStreamLineMaxBytes = 512 * 1024;

// One streaming GET at a time whose response body is read as lines, without
// blocking: every delegate call comes from the thread-default main context
// of the thread that made the stream. It has no I/O timeout of its own; the
// caller watches for silence (the push stream's keepalives). Lines longer
// than kStreamLineMaxBytes are dropped (the delegate hears of it).
class HttpLineStream {
 public:
  explicit HttpLineStream(LineStreamDelegate& delegate);
  HttpLineStream(const HttpLineStream&) = delete;
  HttpLineStream& operator=(const HttpLineStream&) = delete;
  ~HttpLineStream();

  // Closes the current exchange, if any, without telling the delegate.
  void open(const HttpRequest& request);
  void close();
  bool isOpen() const { return connection_ != nullptr; }

 private:
  struct Connection;
  static void responseArrived(GObject* source, GAsyncResult* result, gpointer data);
  static void chunkArrived(GObject* source, GAsyncResult* result, gpointer data);
  static gboolean failLater(gpointer data);
  void readNextChunk(Connection* connection);
  // Hands on the complete lines in the connection's buffer; false when the
  // delegate closed or reopened the stream meanwhile.
  bool deliverLines(Connection* connection);
  void end(Connection* connection, std::string_view reason);

  LineStreamDelegate& delegate_;
  glib::GObjectPtr<SoupSession> session_;
  GMainContext* context_;
  Connection* connection_ = nullptr;
};

}  // namespace platform::services
