#pragma once

#include <gio/gio.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/gtk/DemoPages.h"
#include "platform/gtk/GObjectPtr.h"

namespace platform::gtk {

// The demo's loopback server, in the app's own process. It is the network
// session's proxy: plain http requests arrive in proxy form, https ones as
// CONNECT tunnels that it ends itself with the demo's own certificate. Each
// connection is served on a worker thread with blocking I/O; the pages are
// pure functions of the request. Every request is written to the request
// log (one JSON object a line) when there is one.
class DemoSite {
 public:
  explicit DemoSite(std::optional<std::filesystem::path> requestLog);
  ~DemoSite();
  DemoSite(const DemoSite&) = delete;
  DemoSite& operator=(const DemoSite&) = delete;

  bool start();
  std::string proxyUri() const { return "http://127.0.0.1:" + std::to_string(port_); }
  GTlsCertificate* certificate() const { return certificate_.get(); }
  static std::vector<std::string> hosts() { return DemoPages::hosts(); }

 private:
  static gboolean onRun(GThreadedSocketService*, GSocketConnection*, GObject*, gpointer self);
  void serveConnection(GSocketConnection* connection);
  void serveTls(GIOStream* base, const std::string& tunnelHost);
  void serveRequest(GIOStream* stream, const std::string& scheme, const std::string& tunnelHost,
                    GDataInputStream* reader, const std::string& requestLine);
  void writeLog(const DemoRequest& request, int status);

  GObjectPtr<GSocketService> service_;
  GObjectPtr<GTlsCertificate> certificate_;
  std::uint16_t port_ = 0;
  std::mutex logMutex_;
  std::FILE* log_ = nullptr;
};

}  // namespace platform::gtk
