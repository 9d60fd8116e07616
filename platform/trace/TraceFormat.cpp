#include "platform/trace/TraceFormat.h"

#include <charconv>
#include <system_error>

#include "platform/AppNames.h"

namespace platform::trace {

std::string quote(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.push_back('"');
  for (char c : text) {
    switch (c) {
      case '"':
      case '\\':
        out.push_back('\\');
        out.push_back(c);
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out.push_back(c);
        break;
    }
  }
  out.push_back('"');
  return out;
}

std::string number(double value) {
  if (value == 0) {
    return "0";  // also for -0, which reads back as 0 to every reader
  }
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) {
    return "0";
  }
  return std::string(buffer, end);
}

std::string navigationTypeWord(NavigationType type) {
  switch (type) {
    case NavigationType::LinkClicked:
      return "link";
    case NavigationType::FormSubmitted:
      return "form";
    case NavigationType::BackForward:
      return "backforward";
    case NavigationType::Reload:
      return "reload";
    case NavigationType::FormResubmitted:
      return "resubmit";
    case NavigationType::Other:
      return "other";
  }
  return std::to_string(static_cast<int>(type));
}

std::optional<std::string_view> audienceEventWord(AudienceEvent event) {
  switch (event) {
    case AudienceEvent::Started:
      return "started";
    case AudienceEvent::Foreground:
      return "foreground";
    case AudienceEvent::Background:
      return "background";
    case AudienceEvent::Closed:
      return "closed";
  }
  return std::nullopt;
}

std::optional<AudienceEvent> audienceEventNamed(std::string_view word) {
  for (AudienceEvent event : kAudienceEvents) {
    if (audienceEventWord(event) == word) {
      return event;
    }
  }
  return std::nullopt;
}

std::string loadedRequest(const UrlRequest& request) {
  std::string text = quote(request.url().absoluteString());
  if (request.valueForHTTPHeaderField(kAppHeaderField) == "true") {
    text += " app-header";
  }
  return text;
}

}  // namespace platform::trace
