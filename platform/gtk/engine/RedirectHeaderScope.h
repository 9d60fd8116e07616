#pragma once

#include <webkit/webkit.h>

#include <string>

#include "platform/Url.h"
#include "platform/UrlRequest.h"

namespace platform::gtk {

// Keeps the app's header off a server redirect to a foreign host. The
// engine carries a request's own header fields along a redirect, and the
// redirected request cannot be changed in the browser process: a redirect
// that would carry the header elsewhere is cancelled, and the same address
// asked for afresh without it (keepsAppHeader says where it may go).
class RedirectHeaderScope {
 public:
  // The app's own request reaches the policy: with the header, its host is
  // the one redirects keep the header for (besides the family's sites).
  void appRequestAsked(const UrlRequest& request);

  // For a redirect's decision: true when it was cancelled and asked for
  // again without the header, which then reaches the policy as a load of
  // its own.
  bool dropForeignHeader(WebKitWebView* view, WebKitPolicyDecision* decision, const Url& url,
                         WebKitURIRequest* engineRequest) const;

 private:
  std::string appRequestHost_;
};

}  // namespace platform::gtk
