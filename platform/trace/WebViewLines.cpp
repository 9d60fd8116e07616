/*
 * Composes the trace lines of web views: lineStart supplies the opening for the form, screen and
 * view, and the functions here append the quoted address or script. askAllowed reads back the
 * verdict that ask writes.
 */
#include "platform/trace/WebViewLines.h"

#include "platform/trace/TraceFormat.h"

namespace platform::trace {

std::string load(int screen, ViewRole view, const UrlRequest& request) {
  return lineStart(Form::Load, screen, view) + loadedRequest(request);
}

std::string ask(int screen, ViewRole view, NavigationType type, std::string_view url,
                bool allowed) {
  return lineStart(Form::Ask, screen, view) + navigationTypeWord(type) + " " + quote(url) +
         (allowed ? " allow" : " deny");
}

std::string start(int screen, ViewRole view, std::string_view url) {
  return lineStart(Form::Start, screen, view) + quote(url);
}

std::string finish(int screen, ViewRole view, std::string_view url) {
  return lineStart(Form::Finish, screen, view) + quote(url);
}

std::string fail(int screen, ViewRole view, std::string_view url) {
  return lineStart(Form::Fail, screen, view) + quote(url);
}

std::string script(int screen, ViewRole view, std::string_view text) {
  return lineStart(Form::Script, screen, view) + quote(text);
}

// The verdict stands after the closing quote, so an address can't imitate it: a denied "x allow"
// still ends in deny.
bool askAllowed(std::string_view askLine) { return askLine.ends_with(" allow"); }

}  // namespace platform::trace
