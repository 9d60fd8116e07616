#pragma once

#include <webkit/webkit.h>

#include "platform/Url.h"
#include "platform/UrlRequest.h"
#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The engine's own request, kept for a request whose body only the engine
// knows (a posted form): loading it again sends the same method and body.
class EngineOwnRequest final : public EngineRequest {
 public:
  explicit EngineOwnRequest(WebKitURIRequest* request)
      : request_(glib::GObjectPtr<WebKitURIRequest>::retain(request)) {}
  WebKitURIRequest* get() const { return request_.get(); }

 private:
  glib::GObjectPtr<WebKitURIRequest> request_;
};

// The engine's request as the app's, at that address: its method and
// header fields, and the engine's own request when it carries a body.
UrlRequest requestFrom(const Url& url, WebKitURIRequest* engineRequest);

// The app's request for the engine: the engine's own when the request was
// read from one (its method and body go again), with the request's fields
// (the app's header among them); a plain-http page of the paper's goes as
// https (HttpsUpgrade.h).
glib::GObjectPtr<WebKitURIRequest> engineRequestFrom(const UrlRequest& request);

}  // namespace platform::gtk
