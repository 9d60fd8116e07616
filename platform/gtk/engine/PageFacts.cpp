#include "platform/gtk/engine/PageFacts.h"

namespace platform::gtk {
namespace {

// The script text without blanks at either end and without one trailing
// semicolon, so "document.title;" asks the same as "document.title".
std::string_view bare(std::string_view script) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!script.empty() && isBlank(script.front())) {
    script.remove_prefix(1);
  }
  while (!script.empty() && isBlank(script.back())) {
    script.remove_suffix(1);
  }
  if (!script.empty() && script.back() == ';') {
    script.remove_suffix(1);
  }
  return script;
}

}  // namespace

std::optional<std::string> PageFacts::answer(std::string_view script) const {
  std::string_view asked = bare(script);
  if (asked == "navigator.userAgent") {
    return userAgent;
  }
  if (asked == "window.location.href" || asked == "location.href" ||
      asked == "document.location.href") {
    // A page that has not committed yet is about:blank to its scripts.
    return uri.empty() ? std::string("about:blank") : uri;
  }
  if (asked == "document.title") {
    return title;
  }
  return std::nullopt;
}

}  // namespace platform::gtk
