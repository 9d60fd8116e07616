#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/demo/DemoPages.h"

namespace platform::gtk {

class DemoServer;

// The demo's loopback server, in the app's own process: the network
// session's proxy, listening on 127.0.0.1 on a port of its own, with worker
// threads that serve the demo's pages (DemoServer).
class DemoSite {
 public:
  explicit DemoSite(std::optional<std::filesystem::path> requestLog);
  ~DemoSite();
  DemoSite(const DemoSite&) = delete;
  DemoSite& operator=(const DemoSite&) = delete;

  bool start();
  // Stops serving: the port is closed, so every later request through the
  // proxy fails to connect, as when the network goes away mid-read. A
  // request already being served is answered.
  void stop();
  // A journey's manual loads: pages wait for their release (DemoServer).
  void setHolding(bool holding);
  // Answers (or breaks off) the held request for this address.
  void release(const std::string& address, bool deliver);
  // From now on the page at the address is served with this title (a
  // journey's `title`). Why it cannot be, when it cannot: the text is the
  // journey's, and a title is bounded (DemoPages::kLongestTitle).
  std::optional<std::string> servePageTitle(const std::string& address, std::string title);
  // A journey's world: from now on a page is untitled (an empty <title>)
  // unless the journey gave it a title, as in the simulated world, where the
  // demo's pages otherwise bear titles of their own.
  void servePagesUntitled();
  // A journey's `expect-request`: from now on the site keeps its requests,
  // and says whether it was asked for the address with that method (and
  // header field: its name in any case, its value exact).
  void keepRequests();
  bool requestMade(const std::string& method, const std::string& address,
                   const std::optional<std::pair<std::string, std::string>>& header) const;
  std::string proxyUri() const { return "http://127.0.0.1:" + std::to_string(port_); }
  GTlsCertificate* certificate() const;
  static std::vector<std::string> hosts() { return DemoPages::hosts(); }

 private:
  static gboolean onRun(GThreadedSocketService*, GSocketConnection*, GObject*, gpointer server);
  static void releaseServer(gpointer server, GClosure*);
  // The address as the server names a request for it, scheme and host in
  // lower case; nothing when it is no address.
  static std::optional<std::string> servedAddress(const std::string& address);

  std::optional<std::filesystem::path> requestLog_;
  std::shared_ptr<DemoServer> server_;
  glib::GObjectPtr<GSocketService> service_;
  std::uint16_t port_ = 0;
};

}  // namespace platform::gtk
