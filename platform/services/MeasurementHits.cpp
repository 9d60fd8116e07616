#include "platform/services/MeasurementHits.h"

#include <glib.h>

namespace platform::services {

namespace {

constexpr std::size_t kMaxExceptionDescription = 150;

std::string common(const HitIdentity& identity, std::string_view type) {
  std::string hit = "v=1&tid=" + formEscape(identity.trackingId) +
                    "&cid=" + formEscape(identity.clientId) + "&t=" + std::string(type) +
                    "&ds=app&an=" + formEscape(identity.appName);
  if (!identity.appVersion.empty()) {
    hit += "&av=" + formEscape(identity.appVersion);
  }
  return hit;
}

// Cuts at a character boundary so the text stays valid UTF-8.
std::string_view cutUtf8(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return text;
  }
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  return text.substr(0, end);
}

}  // namespace

std::string formEscape(std::string_view text) {
  const std::string owned(text);
  gchar* escaped = g_uri_escape_string(owned.c_str(), nullptr, FALSE);
  std::string result(escaped);
  g_free(escaped);
  return result;
}

std::string screenViewHit(const HitIdentity& identity, std::string_view screenName) {
  return common(identity, "screenview") + "&cd=" + formEscape(screenName);
}

std::string exceptionHit(const HitIdentity& identity, std::string_view description,
                         ExceptionKind kind) {
  return common(identity, "exception") +
         "&exd=" + formEscape(cutUtf8(description, kMaxExceptionDescription)) +
         "&exf=" + (kind == ExceptionKind::Fatal ? "1" : "0");
}

}  // namespace platform::services
