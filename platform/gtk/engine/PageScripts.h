#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// Runs the app's scripts in a view's page, asynchronously and with no
// result. A script asked for while a load is provisional would run in the
// page being left: it waits for the commit, and runs only when the
// committed page is on the host the asker saw, and came over https (what
// the start hook asks a page to store, the advertising identifier, must not
// go to a cleartext page).
//
// Lifetime: owned by the view's owner; every script still running is
// cancelled in the destructor.
class PageScripts {
 public:
  explicit PageScripts(WebKitWebView* view);
  ~PageScripts();
  PageScripts(const PageScripts&) = delete;
  PageScripts& operator=(const PageScripts&) = delete;

  // shownHost: the host of the page the asker sees (the one being loaded).
  void run(const std::string& script, const std::optional<std::string>& shownHost);
  // At once, in whatever page is there.
  void runNow(const std::string& script);

  // A load starts: scripts still waiting belonged to one that never
  // committed.
  void loadStarted();
  void loadCommitted();
  // The load failed before it committed: the page being left stays, and
  // nothing meant for the page that did not come runs in it.
  void failedBeforeCommit();

 private:
  struct Deferred {
    std::string script;
    std::optional<std::string> host;
  };

  WebKitWebView* view_;
  glib::GObjectPtr<GCancellable> cancellable_;
  bool provisional_ = false;
  std::vector<Deferred> deferred_;
};

}  // namespace platform::gtk
