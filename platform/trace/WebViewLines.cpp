#include "platform/trace/WebViewLines.h"

#include "platform/trace/TraceFormat.h"

namespace platform::trace {
namespace {

std::string_view lineWord(ViewLine line) {
  switch (line) {
    case ViewLine::Load:
      return "load";
    case ViewLine::Ask:
      return "ask";
    case ViewLine::Start:
      return "start";
    case ViewLine::Finish:
      return "finish";
    case ViewLine::Fail:
      return "fail";
    case ViewLine::Script:
      return "script";
  }
  return "view";
}

std::string_view viewWord(ViewRole view) {
  switch (view) {
    case ViewRole::Page:
      return "page";
    case ViewRole::Menu:
      return "menu";
    case ViewRole::Other:
      break;
  }
  return "view";
}

}  // namespace

std::string viewLineStart(ViewLine line, int screen, ViewRole view) {
  return std::string(lineWord(line)) + " " + std::to_string(screen) + " " +
         std::string(viewWord(view)) + " ";
}

std::string load(int screen, ViewRole view, const UrlRequest& request) {
  return viewLineStart(ViewLine::Load, screen, view) + loadedRequest(request);
}

std::string ask(int screen, ViewRole view, NavigationType type, std::string_view url,
                bool allowed) {
  return viewLineStart(ViewLine::Ask, screen, view) + navigationTypeWord(type) + " " + quote(url) +
         (allowed ? " allow" : " deny");
}

std::string start(int screen, ViewRole view, std::string_view url) {
  return viewLineStart(ViewLine::Start, screen, view) + quote(url);
}

std::string finish(int screen, ViewRole view, std::string_view url) {
  return viewLineStart(ViewLine::Finish, screen, view) + quote(url);
}

std::string fail(int screen, ViewRole view, std::string_view url) {
  return viewLineStart(ViewLine::Fail, screen, view) + quote(url);
}

std::string script(int screen, ViewRole view, std::string_view text) {
  return viewLineStart(ViewLine::Script, screen, view) + quote(text);
}

}  // namespace platform::trace
