#include "platform/gtk/demo/DemoServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace platform::gtk {
namespace {

constexpr gsize kMaxHeaderLines = 100;
// How long a client may take over a request, and how long a connection may
// wait for its next one before the worker lets it go: a kept-alive one, and
// a new one that has asked nothing yet (an engine opens connections ahead of
// need), alike.
constexpr guint kRequestSeconds = 15;
constexpr guint kIdleSeconds = 5;
constexpr long kMaxBody = 1 << 20;

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  std::size_t start = text.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : text.substr(start);
}

std::string withoutPort(const std::string& authority) {
  if (!authority.empty() && authority.front() == '[') {
    return lower(authority.substr(0, authority.find(']') + 1));
  }
  return lower(authority.substr(0, authority.find(':')));
}

// One line of a request head, without its line end; absent at the end of
// the stream or on an error.
std::optional<std::string> readLine(GDataInputStream* reader) {
  gsize length = 0;
  g_autofree char* line = g_data_input_stream_read_line(reader, &length, nullptr, nullptr);
  if (!line) {
    return std::nullopt;
  }
  return trimmed(std::string(line, length));
}

// The first line of the connection's next request. Waiting for it, the
// connection is idle and gets the idle bound; once it has come, the rest of
// the request gets the longer one.
std::optional<std::string> readRequestLine(GSocket* socket, GDataInputStream* reader) {
  g_socket_set_timeout(socket, kIdleSeconds);
  auto line = readLine(reader);
  g_socket_set_timeout(socket, kRequestSeconds);
  return line;
}

bool writeAll(GIOStream* stream, const std::string& data) {
  gsize written = 0;
  return g_output_stream_write_all(g_io_stream_get_output_stream(stream), data.data(), data.size(),
                                   &written, nullptr, nullptr);
}

const char* reason(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 204:
      return "No Content";
    case 404:
      return "Not Found";
    case 400:
      return "Bad Request";
    default:
      return "Bad Gateway";
  }
}

}  // namespace

DemoServer::DemoServer(std::optional<std::filesystem::path> requestLog,
                       glib::GObjectPtr<GTlsCertificate> certificate,
                       std::shared_ptr<const DemoHeavyPages> heavy)
    : certificate_(std::move(certificate)), heavy_(std::move(heavy)) {
  if (requestLog) {
    log_ = std::fopen(requestLog->c_str(), "w");
  }
}

DemoServer::~DemoServer() {
  if (log_) {
    std::fclose(log_);
  }
}

void DemoServer::serveRequests(GSocket* socket, GIOStream* stream, const std::string& scheme,
                               const std::string& tunnelHost, GDataInputStream* reader,
                               std::string requestLine) {
  while (serveRequest(stream, scheme, tunnelHost, reader, requestLine)) {
    auto next = readRequestLine(socket, reader);
    if (!next) {
      return;
    }
    requestLine = std::move(*next);
  }
}

void DemoServer::serveTls(GSocket* socket, GIOStream* base, const std::string& tunnelHost) {
  g_autoptr(GError) error = nullptr;
  // No certificate database: the demo asks no client for a certificate, and
  // the system's one would be read and parsed anew for every connection
  // (10-20 ms of a worker's time, and a few MiB held while it lasts).
  g_autoptr(GIOStream) tls = G_IO_STREAM(g_initable_new(
      g_tls_backend_get_server_connection_type(g_tls_backend_get_default()), nullptr, &error,
      "base-io-stream", base, "certificate", certificate_.get(), "database", nullptr, nullptr));
  if (!tls) {
    g_warning("demo site: no TLS: %s", error->message);
    return;
  }
  if (g_tls_connection_handshake(G_TLS_CONNECTION(tls), nullptr, &error)) {
    g_autoptr(GDataInputStream) inner = g_data_input_stream_new(g_io_stream_get_input_stream(tls));
    g_data_input_stream_set_newline_type(inner, G_DATA_STREAM_NEWLINE_TYPE_ANY);
    if (auto line = readRequestLine(socket, inner)) {
      serveRequests(socket, tls, "https", tunnelHost, inner, std::move(*line));
    }
  } else {
    g_warning("demo site: TLS handshake failed: %s", error->message);
  }
  g_io_stream_close(tls, nullptr, nullptr);
}

void DemoServer::serveConnection(GSocketConnection* connection) {
  // An idle client cannot keep a worker for long; nor can one that asks
  // nothing.
  GSocket* socket = g_socket_connection_get_socket(connection);
  g_socket_set_timeout(socket, kIdleSeconds);
  GIOStream* stream = G_IO_STREAM(connection);
  // A client may speak TLS to the proxy itself (a TLS record starts with
  // 22); the page's host then comes from the request inside. A peek leaves
  // the byte for the handshake.
  char byte = 0;
  GInputVector vector{&byte, 1};
  gint flags = G_SOCKET_MSG_PEEK;
  gssize peeked = g_socket_receive_message(socket, nullptr, &vector, 1, nullptr, nullptr, &flags,
                                           nullptr, nullptr);
  if (peeked != 1) {
    return;  // closed, or nothing asked within the bound
  }
  // Its first byte has come: the request, or the handshake, has begun.
  g_socket_set_timeout(socket, kRequestSeconds);
  if (static_cast<unsigned char>(byte) == 22) {
    if (certificate_) {
      serveTls(socket, stream, "");
    }
    return;
  }
  g_autoptr(GDataInputStream) reader =
      g_data_input_stream_new(g_io_stream_get_input_stream(stream));
  g_data_input_stream_set_newline_type(reader, G_DATA_STREAM_NEWLINE_TYPE_ANY);
  auto first = readLine(reader);
  if (first && first->rfind("CONNECT ", 0) != 0) {
    serveRequests(socket, stream, "http", "", reader, std::move(*first));
  } else if (first) {
    // A tunnel for https: the demo ends it itself, with its own certificate.
    std::size_t end = first->find(' ', 8);
    std::string authority =
        first->substr(8, end == std::string::npos ? std::string::npos : end - 8);
    for (gsize i = 0; i < kMaxHeaderLines; ++i) {
      auto line = readLine(reader);
      if (!line || line->empty()) {
        break;
      }
    }
    // The client sends nothing more before this answer, so the reader holds
    // nothing of the handshake.
    if (certificate_ && writeAll(stream, "HTTP/1.1 200 Connection established\r\n\r\n")) {
      serveTls(socket, stream, withoutPort(authority));
    }
  }
}

bool DemoServer::serveRequest(GIOStream* stream, const std::string& scheme,
                              const std::string& tunnelHost, GDataInputStream* reader,
                              const std::string& requestLine) {
  if (stopped_) {
    return false;
  }
  std::size_t first = requestLine.find(' ');
  std::size_t last = requestLine.rfind(' ');
  if (first == std::string::npos || last == first) {
    writeAll(stream, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    return false;
  }
  DemoRequest request;
  request.method = requestLine.substr(0, first);
  request.scheme = scheme;
  std::string target = requestLine.substr(first + 1, last - first - 1);
  for (gsize i = 0; i < kMaxHeaderLines; ++i) {
    auto line = readLine(reader);
    if (!line || line->empty()) {
      break;
    }
    std::size_t colon = line->find(':');
    if (colon != std::string::npos) {
      request.headers[lower(line->substr(0, colon))] = trimmed(line->substr(colon + 1));
    }
  }
  // The pages take no bodies; a small one is read, and kept for the log.
  auto length = request.headers.find("content-length");
  if (length != request.headers.end()) {
    long size = std::strtol(length->second.c_str(), nullptr, 10);
    if (size < 0 || size > kMaxBody) {
      return false;
    }
    std::string body(static_cast<std::size_t>(size), '\0');
    gsize read = 0;
    if (size > 0 && !g_input_stream_read_all(G_INPUT_STREAM(reader), body.data(), body.size(),
                                             &read, nullptr, nullptr)) {
      return false;
    }
    request.body = std::move(body);
  }
  if (target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0) {
    // A proxy request names the whole address.
    g_autoptr(GUri) uri = g_uri_parse(target.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (uri) {
      request.scheme = lower(g_uri_get_scheme(uri));
      request.host = lower(g_uri_get_host(uri) ? g_uri_get_host(uri) : "");
      request.path = g_uri_get_path(uri);
      request.query = g_uri_get_query(uri) ? g_uri_get_query(uri) : "";
    }
  } else {
    auto host = request.headers.find("host");
    request.host = !tunnelHost.empty()             ? tunnelHost
                   : host != request.headers.end() ? withoutPort(host->second)
                                                   : std::string();
    std::size_t question = target.find('?');
    request.path = target.substr(0, question);
    request.query = question == std::string::npos ? "" : target.substr(question + 1);
  }
  if (request.path.empty()) {
    request.path = "/";
  }
  if (!waitIfHeld(request)) {
    writeLog(request, 0);
    // Broken off in the head, as below: the load fails.
    writeAll(stream, "HTTP/1.1 200 OK\r\nContent-Le");
    return false;
  }
  std::optional<std::string> title;
  {
    std::lock_guard<std::mutex> lock(titlesMutex_);
    if (auto found = titles_.find(heldAddress(request)); found != titles_.end()) {
      title = found->second;
    } else if (untitled_) {
      title = std::string();
    }
  }
  std::optional<DemoResponse> heavy = heavy_ ? heavy_->respond(request) : std::nullopt;
  DemoResponse response = heavy ? std::move(*heavy) : DemoPages::respond(request, title);
  if (response.hangUpFirstTime) {
    std::lock_guard<std::mutex> lock(hungUpMutex_);
    if (hungUp_.insert(request.scheme + "://" + request.host + request.path).second) {
      writeLog(request, 0);  // 0: no answer
      // An answer that breaks off in its head, as a dropped network leaves
      // it. A plain hang-up before any byte would not do: on a kept-alive
      // connection the client takes that for a stale connection and quietly
      // asks again on a new one.
      writeAll(stream, "HTTP/1.1 200 OK\r\nContent-Le");
      return false;
    }
  }
  writeLog(request, response.status);
  // An HTTP/1.1 client keeps its connection unless it says otherwise, so
  // a page's further requests (and an https tunnel's) need no new
  // handshake; an idle one is let go after a few seconds.
  auto connection = request.headers.find("connection");
  bool keepAlive = requestLine.compare(last + 1, std::string::npos, "HTTP/1.1") == 0 &&
                   (connection == request.headers.end() ||
                    lower(connection->second).find("close") == std::string::npos);
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + reason(response.status) +
                     "\r\nContent-Type: " + response.contentType +
                     "\r\nContent-Length: " + std::to_string(response.body.size()) +
                     "\r\nCache-Control: " +
                     (response.cacheSeconds > 0 ? "max-age=" + std::to_string(response.cacheSeconds)
                                                : std::string("no-store")) +
                     "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n\r\n";
  return writeAll(stream, head + (request.method == "HEAD" ? std::string() : response.body)) &&
         keepAlive;
}

void DemoServer::stop() {
  stopped_ = true;
  holdChanged_.notify_all();
}

std::string DemoServer::heldAddress(const DemoRequest& request) {
  return request.scheme + "://" + request.host + (request.path.empty() ? "/" : request.path) +
         (request.query.empty() ? "" : "?" + request.query);
}

void DemoServer::setTitle(const std::string& address, std::string title) {
  std::lock_guard<std::mutex> lock(titlesMutex_);
  titles_[address] = std::move(title);
}

void DemoServer::setHolding(bool holding) {
  {
    std::lock_guard<std::mutex> lock(holdMutex_);
    holding_ = holding;
    if (!holding) {
      released_.clear();
    }
  }
  holdChanged_.notify_all();
}

void DemoServer::release(const std::string& address, bool deliver) {
  {
    std::lock_guard<std::mutex> lock(holdMutex_);
    released_[address] = deliver;
  }
  holdChanged_.notify_all();
}

bool DemoServer::waitIfHeld(const DemoRequest& request) {
  // Only a page is held, not what the page asks for besides.
  auto accept = request.headers.find("accept");
  if (accept == request.headers.end() || accept->second.find("text/html") == std::string::npos) {
    return true;
  }
  const std::string address = heldAddress(request);
  std::unique_lock<std::mutex> lock(holdMutex_);
  // A worker that waits here is woken by a release, by the end of the
  // holding and by the stop; the bound only lets it look at the stop flag.
  while (holding_ && !stopped_ && released_.find(address) == released_.end()) {
    holdChanged_.wait_for(lock, std::chrono::milliseconds(200));
  }
  auto found = released_.find(address);
  if (found == released_.end()) {
    return true;
  }
  const bool deliver = found->second;
  released_.erase(found);
  return deliver;
}

bool DemoServer::requestMade(
    const std::string& method, const std::string& address,
    const std::optional<std::pair<std::string, std::string>>& header) const {
  std::lock_guard<std::mutex> lock(keptMutex_);
  for (const KeptRequest& request : kept_) {
    if (request.method != method || request.address != address) {
      continue;
    }
    if (!header) {
      return true;
    }
    auto field = request.headers.find(header->first);
    if (field != request.headers.end() && field->second == header->second) {
      return true;
    }
  }
  return false;
}

void DemoServer::writeLog(const DemoRequest& request, int status) {
  if (keeping_) {
    std::lock_guard<std::mutex> lock(keptMutex_);
    if (kept_.size() == kKeptRequests) {
      kept_.pop_front();
    }
    kept_.push_back({request.method, heldAddress(request), request.headers});
  }
  nlohmann::json entry = {
      {"method", request.method},
      {"scheme", request.scheme},
      {"host", request.host},
      {"path", request.path},
      {"query", request.query},
      {"status", status},
      {"appHeader", DemoPages::hasAppHeader(request)},
      {"userAgentMarker", DemoPages::hasUserAgentMarker(request)},
  };
  auto agent = request.headers.find("user-agent");
  entry["userAgent"] = agent == request.headers.end() ? "" : agent->second;
  auto type = request.headers.find("content-type");
  entry["contentType"] = type == request.headers.end() ? "" : type->second;
  entry["body"] = request.body;
  std::string line = entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard<std::mutex> lock(logMutex_);
  if (log_) {
    std::fputs(line.c_str(), log_);
    std::fflush(log_);
  }
}

}  // namespace platform::gtk
