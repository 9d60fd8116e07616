#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::gtk {

struct DemoRequest {
  std::string method;
  std::string scheme;  // "http" or "https"
  std::string host;    // lower case, no port
  std::string path;    // "/" at least
  std::string query;
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;                            // as sent (a posted form's fields)
};

struct DemoResponse {
  int status = 200;
  std::string contentType = "text/html; charset=utf-8";
  std::string body;
  // The first request for the address gets no proper answer (the line
  // breaks off), as when the network drops. Later ones get the page.
  bool hangUpFirstTime = false;
  // How long a client may keep the answer; 0: not at all (no-store).
  int cacheSeconds = 0;
};

// The newspaper's sites as the demo plays them: the main site's front page,
// articles and menu page, the sister sites, one foreign site. Every page
// shows what the app did to its request: the app header, the user agent's
// marker, and the "fpApp" value in the page's local storage.
class DemoPages {
 public:
  static std::vector<std::string> hosts();
  static bool isDemoHost(const std::string& host);
  static std::string foreignHost();
  // Names glued to the family's domains (xfp.no): anyone may register one,
  // so they are foreign sites, served as such for the reader to try.
  static std::vector<std::string> lookAlikeHosts();

  // The longest title a page may be given in place of its own.
  static constexpr std::size_t kLongestTitle = 1024;

  // title: the page's <title> in place of its own (a journey's `title`).
  static DemoResponse respond(const DemoRequest& request,
                              const std::optional<std::string>& title = std::nullopt);

  static bool hasAppHeader(const DemoRequest& request);
  static bool hasUserAgentMarker(const DemoRequest& request);
  // Text for HTML: & < > " ' escaped.
  static std::string escaped(const std::string& text);
};

}  // namespace platform::gtk
