#pragma once

#include <webkit/webkit.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Defaults.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/engine/CoveredReloads.h"
#include "platform/gtk/engine/DownloadKeeper.h"
#include "platform/gtk/engine/ViewPool.h"

namespace platform::gtk {

enum class SessionKind {
  // Cookies, local storage and cache kept in the user's folders: lasting
  // cookies survive the run, session cookies end with it.
  Persistent,
  // Nothing kept after the process: the demo and the tests.
  Ephemeral,
};

// The app's one network session and one web process. Every web view is made
// here, related to the first, so cookies and local storage are shared and
// twelve views cost little more than one. The first view is kept alive as
// the anchor of the process for as long as the engine lives. Views after
// the first come ready-made from the pool when it has one.
class WebEngine {
 public:
  static constexpr std::size_t kLongestUserAgent = 1024;
  // The persistent session's cookies, in the app's data folder (SQLite,
  // owner-only).
  static constexpr const char* kCookieStore = "cookies.sqlite";

  // defaultUserAgent: the agent of a view the app has registered none for,
  // in place of the engine's own (a journey's world); it must be sendable.
  WebEngine(Defaults& defaults, SessionKind kind,
            const std::optional<std::string>& defaultUserAgent = std::nullopt);
  ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  // Whether the engine sends the text as it stands: a request header's
  // value is one line in the User-Agent header's form (products and
  // comments); the engine keeps its own for an empty one, and refuses
  // any other.
  static bool isSendableUserAgent(std::string_view agent);
  // From now on (a journey's world): only what reads the engine's default
  // afterwards sees it, as the app reads it once, at its launch. An agent
  // that is not sendable leaves the engine's own.
  void setDefaultUserAgent(const std::string& agent);

  // A new view with the registered "UserAgent" default, when there is one.
  // It has never loaded, and is related to the anchor; whether the pool
  // made it a moment ago or it is made now makes no difference to it.
  glib::GObjectPtr<WebKitWebView> createView();
  // The layout's views exist before the launch registers the default, as
  // the phone's do before their screen's view is loaded; each takes it up
  // before its first load.
  void applyRegisteredUserAgent(WebKitWebView* view);

  // Points the session at the demo site's loopback proxy and trusts the
  // demo's own certificate for the demo's hosts only.
  void useDemoSite(const std::string& proxyUri, GTlsCertificate* certificate,
                   const std::vector<std::string>& hosts);

  // Lets the anchor go once no view is left (the receiver's windowless
  // state): the web process then ends. The next view is a new anchor.
  void releaseProcess();
  bool holdsProcess() const { return anchor_ || viewPool_.ready() > 0; }

  WebKitNetworkSession* session() const { return session_.get(); }
  // What a web process may use before the engine ends it.
  unsigned memoryLimitMib() const { return memoryLimitMib_; }
  // Holds covered views' reloads back while the view on screen reloads.
  CoveredReloads& coveredReloads() { return coveredReloads_; }
  DownloadKeeper& downloads() { return *downloads_; }
  const ViewPool& viewPool() const { return viewPool_; }
  // A number for the reader's press on any of the views, higher than every
  // one before it: the hand-off rule's "once per press" holds across views.
  std::uint64_t takeReaderPress() { return ++lastPress_; }

 private:
  WebKitSettings* settingsFor(const std::string& userAgent);
  glib::GObjectPtr<WebKitWebView> makeView();
  static void onAnchorProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                        gpointer self);

  Defaults& defaults_;
  unsigned memoryLimitMib_;
  // The web processes' context: it carries their memory limit.
  glib::GObjectPtr<WebKitWebContext> context_;
  glib::GObjectPtr<WebKitNetworkSession> session_;
  glib::GObjectPtr<WebKitSettings> baseSettings_;
  std::map<std::string, glib::GObjectPtr<WebKitSettings>> settingsByAgent_;
  glib::GObjectPtr<WebKitWebView> anchor_;
  // After the anchor: it relates its views to it, and goes first.
  ViewPool viewPool_;
  CoveredReloads coveredReloads_;
  std::unique_ptr<DownloadKeeper> downloads_;
  std::uint64_t lastPress_ = 0;
};

}  // namespace platform::gtk
