/*
 * Builds one line of trace text per call for the push backend, analytics and audience measurement,
 * and keeps no state. Variable texts mostly go through quote and the interval through number, so
 * those values follow the shared format. A device token takes two steps: tokenHex turns the bytes
 * into text, which installationToken then quotes.
 */
#include "platform/trace/ServiceLines.h"

#include "platform/trace/TraceFormat.h"

namespace platform::trace {

std::string pushBackendConfigure() { return "push-backend configure"; }

// The key goes in bare and only the values are quoted: key "channels" with values a and b gives
// installation channels "a" "b". An empty list leaves just the key.
std::string installationList(std::string_view key, const std::vector<std::string>& values) {
  std::string line = "installation " + std::string(key);
  for (const std::string& value : values) {
    line += " " + quote(value);
  }
  return line;
}

std::string installationToken(std::string_view hex) { return "installation token " + quote(hex); }

std::string tokenHex(std::span<const std::uint8_t> token) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(token.size() * 2);
  for (std::uint8_t byte : token) {
    // High half first, so byte 0xa7 becomes "a7" and 0x05 keeps its leading zero as "05".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

std::string installationSave() { return "installation save"; }

std::string analyticsExceptions(bool track) {
  return track ? "analytics exceptions on" : "analytics exceptions off";
}

std::string analyticsInterval(double seconds) { return "analytics interval " + number(seconds); }

std::string analyticsTracker(std::string_view trackingId) {
  return "analytics tracker " + quote(trackingId);
}

std::string screenview(int screen, std::string_view name) {
  return "screenview " + std::to_string(screen) + " " + quote(name);
}

std::string audienceCreate(std::string_view site, std::string_view applicationPath) {
  return "audience create " + quote(site) + " " + quote(applicationPath);
}

std::string audience(std::string_view eventWord) { return "audience " + std::string(eventWord); }

std::string audienceRecord(const EventRecord& record) {
  std::string line = "audience record";
  for (const auto& [key, value] : record) {
    line += " " + quote(key) + " " + quote(value);
  }
  return line;
}

}  // namespace platform::trace
