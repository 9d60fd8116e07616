/*
 * Remembers the host of the app's last request that carried the app's header, and checks redirects
 * against it. When the header may not go to the new host, the redirect is ignored and a new
 * request is loaded with the other header fields copied over.
 */
#include "platform/gtk/engine/RedirectHeaderScope.h"

#include <libsoup/soup.h>

#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/engine/AppHeaderScope.h"

namespace platform::gtk {

void RedirectHeaderScope::appRequestAsked(const UrlRequest& request) {
  // A request without the field leaves the remembered host as it was.
  if (request.valueForHTTPHeaderField(std::string(kAppHeaderField))) {
    appRequestHost_ = request.url().host().value_or("");
  }
}

bool RedirectHeaderScope::dropForeignHeader(WebKitWebView* view, WebKitPolicyDecision* decision,
                                            const Url& url, WebKitURIRequest* engineRequest) const {
  SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(engineRequest);
  const std::string field(kAppHeaderField);
  // Any one of these lets the redirect go on untouched: no headers, another scheme, no app field,
  // or a host that may have it.
  if (!headers || !url.isHttpOrHttps() || !soup_message_headers_get_one(headers, field.c_str()) ||
      keepsAppHeader(appRequestHost_, url.host().value_or(""))) {
    return false;
  }
  auto again = glib::GObjectPtr<WebKitURIRequest>(
      webkit_uri_request_new(webkit_uri_request_get_uri(engineRequest)));
  if (SoupMessageHeaders* copy = webkit_uri_request_get_http_headers(again.get())) {
    SoupMessageHeadersIter iter;
    soup_message_headers_iter_init(&iter, headers);
    const char* name = nullptr;
    const char* value = nullptr;
    while (soup_message_headers_iter_next(&iter, &name, &value)) {
      // HTTP field names ignore case, so the field is left out however it is spelled.
      if (g_ascii_strcasecmp(name, field.c_str()) != 0) {
        soup_message_headers_append(copy, name, value);
      }
    }
  }
  webkit_policy_decision_ignore(decision);
  webkit_web_view_load_request(view, again.get());
  return true;
}

}  // namespace platform::gtk
