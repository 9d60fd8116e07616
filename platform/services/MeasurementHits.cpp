#include "platform/services/MeasurementHits.h"

#include <glib.h>

#include "platform/glib/UriEscaped.h"

namespace platform::services {

namespace {

constexpr std::size_t kMaxExceptionDescription = 150;

std::string common(const HitIdentity& identity, std::string_view type) {
  std::string hit = "v=1&tid=" + glib::uriEscaped(identity.trackingId) +
                    "&cid=" + glib::uriEscaped(identity.clientId) + "&t=" + std::string(type) +
                    "&ds=app&an=" + glib::uriEscaped(identity.appName);
  if (!identity.appVersion.empty()) {
    hit += "&av=" + glib::uriEscaped(identity.appVersion);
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

std::string screenViewHit(const HitIdentity& identity, std::string_view screenName) {
  return common(identity, "screenview") + "&cd=" + glib::uriEscaped(screenName);
}

std::string exceptionHit(const HitIdentity& identity, std::string_view description,
                         ExceptionKind kind) {
  return common(identity, "exception") +
         "&exd=" + glib::uriEscaped(cutUtf8(description, kMaxExceptionDescription)) +
         "&exf=" + (kind == ExceptionKind::Fatal ? "1" : "0");
}

}  // namespace platform::services
