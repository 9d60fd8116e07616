#pragma once

#include <gio/gio.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/demo/DemoHeavyPages.h"
#include "platform/gtk/demo/DemoPages.h"

namespace platform::gtk {

// Serves one connection of the demo site at a time per worker thread, with
// blocking I/O: plain http requests in proxy form, https ones through a
// CONNECT tunnel (or TLS spoken to the proxy itself) that it ends with the
// demo's own certificate. Connections are kept alive between requests for
// a few idle seconds at most, so an idle client soon frees its worker. Every request goes to the
// request log (one JSON object a line) when there is one. Shared by the workers: it lives until the
// last of them is done.
class DemoServer {
 public:
  // heavy: the main site's pages of a newspaper's weight, served in place
  // of the light ones where it has them.
  DemoServer(std::optional<std::filesystem::path> requestLog,
             glib::GObjectPtr<GTlsCertificate> certificate,
             std::shared_ptr<const DemoHeavyPages> heavy = nullptr);
  ~DemoServer();
  DemoServer(const DemoServer&) = delete;
  DemoServer& operator=(const DemoServer&) = delete;

  void serveConnection(GSocketConnection* connection);
  // From now on a request is met with a closed connection, also on one the
  // client opened before (engines open spare connections ahead of need).
  void stop();
  // Held answers (a journey's manual loads): while holding, the request for
  // a page waits until it is released, then is answered, or is broken off
  // when `deliver` is false. A release that comes before its request
  // answers the request at once when it comes.
  void setHolding(bool holding);
  void release(const std::string& address, bool deliver);
  // The address as the held answers name it: scheme://host/path?query, the
  // path "/" at least.
  static std::string heldAddress(const DemoRequest& request);
  // From now on the page at the address (named as the held answers name
  // it) is served with this title; the text is HTML-escaped into it.
  void setTitle(const std::string& address, std::string title);
  // From now on a page given no title is served with an empty one in place
  // of its own.
  void serveUntitledPages() { untitled_ = true; }
  GTlsCertificate* certificate() const { return certificate_.get(); }
  // A journey's `expect-request`: from now on each request is also kept,
  // the latest kKeptRequests of them, for requestMade.
  void keepRequests() { keeping_ = true; }
  // Whether a kept request had that method and address (named as the held
  // answers name it), and that header field when one is given (its name in
  // lower case).
  bool requestMade(const std::string& method, const std::string& address,
                   const std::optional<std::pair<std::string, std::string>>& header) const;
  static constexpr std::size_t kKeptRequests = 10000;

 private:
  void serveTls(GSocket* socket, GIOStream* base, const std::string& tunnelHost);
  // Serves requests on one connection until the client closes it, asks for
  // a close, or stays idle too long.
  void serveRequests(GSocket* socket, GIOStream* stream, const std::string& scheme,
                     const std::string& tunnelHost, GDataInputStream* reader,
                     std::string requestLine);
  // Whether the connection stays open for another request.
  bool serveRequest(GIOStream* stream, const std::string& scheme, const std::string& tunnelHost,
                    GDataInputStream* reader, const std::string& requestLine);
  void writeLog(const DemoRequest& request, int status);
  // Whether the request is answered: false when its held answer is broken
  // off.
  bool waitIfHeld(const DemoRequest& request);

  glib::GObjectPtr<GTlsCertificate> certificate_;
  std::shared_ptr<const DemoHeavyPages> heavy_;
  std::atomic<bool> stopped_ = false;
  std::mutex logMutex_;
  std::FILE* log_ = nullptr;
  std::mutex hungUpMutex_;
  std::set<std::string> hungUp_;  // addresses already left unanswered once
  std::mutex holdMutex_;
  std::condition_variable holdChanged_;
  bool holding_ = false;
  std::map<std::string, bool> released_;  // address: answered, or broken off
  std::mutex titlesMutex_;
  std::map<std::string, std::string> titles_;  // address: the page's title
  std::atomic<bool> untitled_ = false;
  struct KeptRequest {
    std::string method;
    std::string address;
    std::map<std::string, std::string> headers;
  };
  std::atomic<bool> keeping_ = false;
  mutable std::mutex keptMutex_;
  std::deque<KeptRequest> kept_;
};

}  // namespace platform::gtk
