/*
 * Ties a threaded GSocketService to one DemoServer that its workers share. start() builds both;
 * from then on onRun() takes each connection on a worker thread and stays there until the server
 * is done with it. The other methods hand their calls to the server, so a setting made before
 * start() has no effect. Addresses passed in go through servedAddress() first, because the server
 * looks them up as exact strings. stop() drops the service but keeps the server, so requestMade()
 * still answers from what was kept.
 */
#include "platform/gtk/demo/DemoSite.h"

#include "platform/gtk/demo/DemoCertificate.h"
#include "platform/gtk/demo/DemoHeavyPages.h"
#include "platform/gtk/demo/DemoServer.h"

namespace platform::gtk {
namespace {

// Kept-alive connections hold a worker while they wait for their next
// request: enough for every view's connections to every demo host.
constexpr int kWorkers = 64;

}  // namespace

DemoSite::DemoSite(std::optional<std::filesystem::path> requestLog)
    : requestLog_(std::move(requestLog)) {}

DemoSite::~DemoSite() { stop(); }

void DemoSite::setHolding(bool holding) {
  if (server_) {
    server_->setHolding(holding);
  }
}

std::optional<std::string> DemoSite::servedAddress(const std::string& address) {
  g_autoptr(GUri) uri = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) {
    return std::nullopt;
  }
  // Named as the server reads a request: scheme and host in lower case.
  DemoRequest request;
  g_autofree gchar* scheme = g_ascii_strdown(g_uri_get_scheme(uri), -1);
  g_autofree gchar* host = g_ascii_strdown(g_uri_get_host(uri) ? g_uri_get_host(uri) : "", -1);
  request.scheme = scheme;
  request.host = host;
  request.path = g_uri_get_path(uri);
  request.query = g_uri_get_query(uri) ? g_uri_get_query(uri) : "";
  return DemoServer::heldAddress(request);
}

// May come before the request does: the server keeps the verdict until one request uses it up or
// the holding ends.
void DemoSite::release(const std::string& address, bool deliver) {
  auto served = servedAddress(address);
  if (!server_ || !served) {
    return;
  }
  server_->release(*served, deliver);
}

void DemoSite::keepRequests() {
  if (server_) {
    server_->keepRequests();
  }
}

bool DemoSite::requestMade(const std::string& method, const std::string& address,
                           const std::optional<std::pair<std::string, std::string>>& header) const {
  auto served = servedAddress(address);
  if (!server_ || !served) {
    return false;
  }
  if (!header) {
    return server_->requestMade(method, *served, std::nullopt);
  }
  // The server stores header names in lower case and compares them exactly, so the name is lowered
  // here; the value is left as given.
  g_autofree gchar* name = g_ascii_strdown(header->first.c_str(), -1);
  return server_->requestMade(method, *served, std::make_pair(std::string(name), header->second));
}

std::optional<std::string> DemoSite::servePageTitle(const std::string& address, std::string title) {
  // size() counts bytes, not characters; a title of exactly 1024 bytes still passes.
  if (title.size() > DemoPages::kLongestTitle) {
    return "the demo site serves a title of " + std::to_string(DemoPages::kLongestTitle) +
           " bytes at most";
  }
  auto served = servedAddress(address);
  if (!served) {
    return address + " is no address the demo site serves";
  }
  if (!server_) {
    return std::string("the demo site is not running");
  }
  server_->setTitle(*served, std::move(title));
  return std::nullopt;
}

void DemoSite::servePagesUntitled() {
  if (server_) {
    server_->serveUntitledPages();
  }
}

void DemoSite::stop() {
  if (server_) {
    // Comes first, so that workers waiting on a held page wake and finish instead of waiting on.
    server_->stop();
  }
  // A second call ends here, as when the destructor follows an explicit stop().
  if (!service_) {
    return;
  }
  g_socket_service_stop(service_.get());
  // Stopping the service only ends the accepting; the port stays open until the listener is
  // closed.
  g_socket_listener_close(G_SOCKET_LISTENER(service_.get()));
  // A worker still serving keeps the server: its handler holds it.
  g_signal_handlers_disconnect_matched(service_.get(), G_SIGNAL_MATCH_FUNC, 0, 0, nullptr,
                                       reinterpret_cast<gpointer>(onRun), nullptr);
  service_.reset();
}

// The pointer is borrowed from the server, and null before start() or when no certificate could be
// made.
GTlsCertificate* DemoSite::certificate() const {
  return server_ ? server_->certificate() : nullptr;
}

bool DemoSite::start() {
  auto certificate = DemoCertificate::generate(hosts());
  if (!certificate) {
    g_warning("demo site: no certificate, so no https");
  }
  // The benchmark's pages of a newspaper's weight, when it asks for them.
  std::shared_ptr<const DemoHeavyPages> heavy;
  // An empty variable counts as unset.
  if (const char* folder = g_getenv("FJORDPOST_DEMO_PAGES"); folder && *folder) {
    heavy = DemoHeavyPages::load(folder);
    if (!heavy) {
      g_warning("demo site: no front page in %s, so the light pages", folder);
    }
  }
  server_ = std::make_shared<DemoServer>(requestLog_, std::move(certificate), std::move(heavy));
  service_ = glib::GObjectPtr<GSocketService>(g_threaded_socket_service_new(kWorkers));
  g_autoptr(GInetAddress) loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  // Port 0 lets the system pick a free one; the real number is read back from the bound address
  // below.
  g_autoptr(GSocketAddress) address = g_inet_socket_address_new(loopback, 0);
  g_autoptr(GSocketAddress) bound = nullptr;
  g_autoptr(GError) error = nullptr;
  if (!g_socket_listener_add_address(G_SOCKET_LISTENER(service_.get()), address,
                                     G_SOCKET_TYPE_STREAM, G_SOCKET_PROTOCOL_TCP, nullptr, &bound,
                                     &error)) {
    g_warning("demo site: %s", error->message);
    return false;
  }
  port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound));
  // The handler's data is freed when the last emission using it is over.
  g_signal_connect_data(service_.get(), "run", G_CALLBACK(onRun),
                        new std::shared_ptr<DemoServer>(server_), releaseServer, GConnectFlags(0));
  g_socket_service_start(service_.get());
  return true;
}

gboolean DemoSite::onRun(GThreadedSocketService*, GSocketConnection* connection, GObject*,
                         gpointer server) {
  (*static_cast<std::shared_ptr<DemoServer>*>(server))->serveConnection(connection);
  return TRUE;
}

// Deletes the handler's own shared_ptr, not the server itself, which goes with its last owner.
void DemoSite::releaseServer(gpointer server, GClosure*) {
  delete static_cast<std::shared_ptr<DemoServer>*>(server);
}

}  // namespace platform::gtk
