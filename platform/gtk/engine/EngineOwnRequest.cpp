/*
 * Converts requests between the engine's form and the app's, so that a posted form can pass
 * through the app and be loaded again with its body. requestFrom attaches the engine's request
 * where there may be a body, and engineRequestFrom takes it up again if the address still matches.
 */
#include "platform/gtk/engine/EngineOwnRequest.h"

#include <libsoup/soup.h>

#include <memory>
#include <string>

#include "platform/gtk/engine/HttpsUpgrade.h"

namespace platform::gtk {

UrlRequest requestFrom(const Url& url, WebKitURIRequest* engineRequest) {
  UrlRequest request(url);
  const char* method = webkit_uri_request_get_http_method(engineRequest);
  // With no method named, the new request keeps its default.
  if (method && *method) {
    request.setHTTPMethod(method);
  }
  // A request that asks (GET, HEAD) is all in its address and fields; any
  // other carries a body the engine does not hand out.
  if (method && g_strcmp0(method, "GET") != 0 && g_strcmp0(method, "HEAD") != 0) {
    request.setEngineRequest(std::make_shared<EngineOwnRequest>(engineRequest));
  }
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(engineRequest)) {
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (soup_message_headers_iter_next(&iter, &name, &value)) {
      request.setValue(value, name);
    }
  }
  return request;
}

glib::GObjectPtr<WebKitURIRequest> engineRequestFrom(const UrlRequest& request) {
  // A request made afresh would lose the engine's method and body.
  const std::string& text = request.url().absoluteString();
  const std::string asked = httpsUpgradeOf(text).value_or(text);
  // Null when nothing is attached or it is of another kind; a fresh request is then made below.
  const auto* own = dynamic_cast<const EngineOwnRequest*>(request.engineRequest().get());
  const char* ownUri = own ? webkit_uri_request_get_uri(own->get()) : nullptr;
  glib::GObjectPtr<WebKitURIRequest> engineRequest;
  // At any other address the old method and body would go to a place they were not meant for. The
  // https form is compared as well, since the kept request may already carry it.
  if (ownUri && (text == ownUri || asked == ownUri)) {
    engineRequest = glib::GObjectPtr<WebKitURIRequest>::retain(own->get());
    webkit_uri_request_set_uri(engineRequest.get(), asked.c_str());
  } else {
    engineRequest = glib::GObjectPtr<WebKitURIRequest>(webkit_uri_request_new(asked.c_str()));
  }
  if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(engineRequest.get())) {
    for (const auto& [name, value] : request.allHTTPHeaderFields()) {
      // Replaced rather than appended: a reused request already has fields of its own, and
      // appending would send them twice.
      soup_message_headers_replace(headers, name.c_str(), value.c_str());
    }
  }
  return engineRequest;
}

}  // namespace platform::gtk
