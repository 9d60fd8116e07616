#include "app/NotificationPayload.h"

#include <string_view>

#include "platform/BoundedJson.h"
#include "platform/Url.h"

namespace fjordpost {
namespace {

// The diagnostic line shows this much of a payload; a payload may be 64 KiB.
constexpr std::size_t kDescribedPayloadBytes = 1000;

// The text under the key of a dictionary; absent for a missing key, a value
// that is not text, or a payload part that is not a dictionary.
std::optional<std::string> textUnder(const platform::Payload& dictionary, std::string_view key) {
  if (!dictionary.is_object()) {
    return std::nullopt;
  }
  const auto found = dictionary.find(key);
  if (found == dictionary.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::optional<std::string> messageOf(const platform::Payload& payload) {
  if (!payload.is_object()) {
    return std::nullopt;
  }
  const auto aps = payload.find("aps");
  if (aps == payload.end() || !aps->is_object()) {
    return std::nullopt;
  }
  const auto alert = aps->find("alert");
  if (alert == aps->end()) {
    return std::nullopt;
  }
  if (alert->is_string()) {
    return alert->get<std::string>();
  }
  // Today's push services send the alert as a dictionary with a title and
  // a body; the body is the message.
  return textUnder(*alert, "body");
}

}  // namespace

NotificationPayload NotificationPayload::read(const platform::Payload& payload) {
  std::optional<std::string> url = textUnder(payload, "url");
  std::optional<ArticleAddressRefusal> refusal;
  if (url) {
    platform::Result<std::string> written = platform::writtenAddressText(*url);
    if (written) {
      url = std::move(written).value();
    } else {
      refusal = ArticleAddressRefusal::HostWithoutAsciiForm;
      url = platform::withEscapedNonAsciiAndSpaces(*url);
    }
  }
  return NotificationPayload{
      .message = messageOf(payload), .url = std::move(url), .urlRefusal = std::move(refusal)};
}

std::string describePayload(const platform::Payload& payload) {
  // Printing recurses once per level: a payload deeper than any the app
  // parses is not walked at all.
  if (platform::jsonValueDepth(payload, platform::kJsonMaxDepth) > platform::kJsonMaxDepth) {
    return "(payload nested too deeply to show)";
  }
  std::string text = payload.dump(-1, ' ', false, platform::Payload::error_handler_t::replace);
  if (text.size() <= kDescribedPayloadBytes) {
    return text;
  }
  // Cut on a character boundary: the dump is valid UTF-8.
  std::size_t cut = kDescribedPayloadBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
    --cut;
  }
  const std::size_t left = text.size() - cut;
  text.resize(cut);
  return text + "... (" + std::to_string(left) + " more bytes)";
}

}  // namespace fjordpost
