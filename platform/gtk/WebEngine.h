#pragma once

#include <webkit/webkit.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Defaults.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/CoveredReloads.h"
#include "platform/gtk/DownloadKeeper.h"

namespace platform::gtk {

enum class SessionKind {
  // Cookies, local storage and cache kept in the user's folders.
  Persistent,
  // Nothing kept after the process: the demo and the tests.
  Ephemeral,
};

// The app's one network session and one web process. Every web view is made
// here, related to the first, so cookies and local storage are shared and
// twelve views cost little more than one. The first view is kept alive as
// the anchor of the process for as long as the engine lives.
class WebEngine {
 public:
  WebEngine(Defaults& defaults, SessionKind kind);
  ~WebEngine();
  WebEngine(const WebEngine&) = delete;
  WebEngine& operator=(const WebEngine&) = delete;

  // A new view with the registered "UserAgent" default, when there is one.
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
  void releaseProcess() { anchor_ = {}; }
  bool holdsProcess() const { return static_cast<bool>(anchor_); }

  WebKitNetworkSession* session() const { return session_.get(); }
  // Holds covered views' reloads back while the view on screen reloads.
  CoveredReloads& coveredReloads() { return coveredReloads_; }
  DownloadKeeper& downloads() { return *downloads_; }

 private:
  WebKitSettings* settingsFor(const std::string& userAgent);

  Defaults& defaults_;
  glib::GObjectPtr<WebKitNetworkSession> session_;
  glib::GObjectPtr<WebKitSettings> baseSettings_;
  std::map<std::string, glib::GObjectPtr<WebKitSettings>> settingsByAgent_;
  glib::GObjectPtr<WebKitWebView> anchor_;
  CoveredReloads coveredReloads_;
  std::unique_ptr<DownloadKeeper> downloads_;
};

}  // namespace platform::gtk
