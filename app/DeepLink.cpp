#include "app/DeepLink.h"

#include "app/ArticleAddress.h"
#include "platform/Url.h"

namespace fjordpost {

std::string removeOccurrences(std::string_view text, std::string_view pattern) {
  if (pattern.empty()) {
    return std::string(text);
  }
  std::string result;
  result.reserve(text.size());
  std::size_t from = 0;
  for (std::size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, from)) {
    result.append(text.substr(from, at - from));
    from = at + pattern.size();
  }
  result.append(text.substr(from));
  return result;
}

namespace {

struct DeepLinkReading {
  std::optional<std::string> address;
  std::string_view refusal;
};

DeepLinkReading readDeepLink(std::string_view absoluteString) {
  if (absoluteString.empty()) {
    return {std::nullopt, "the link is empty"};
  }
  if (absoluteString.find(kDeepLinkPrefix) == std::string_view::npos) {
    return {std::nullopt, "not a link for the app (no.fp.fpnosnarvei://...)"};
  }
  // Written as a browser would, should the platform have handed the text
  // over unescaped; the article's host was part of the link's path, so the
  // platform left it escaped, and only here is it a host.
  platform::Result<std::string> address =
      platform::writtenAddressText(removeOccurrences(absoluteString, kDeepLinkPrefix));
  if (!address) {
    return {std::nullopt, describeRefusal(ArticleAddressRefusal::HostWithoutAsciiForm)};
  }
  if (auto refusal = articleAddressRefusal(address.value())) {
    return {std::nullopt, describeRefusal(*refusal)};
  }
  return {std::move(address).value(), {}};
}

}  // namespace

std::optional<std::string> articleAddressOfDeepLink(std::string_view absoluteString) {
  return readDeepLink(absoluteString).address;
}

std::optional<std::string_view> deepLinkRefusal(std::string_view absoluteString) {
  DeepLinkReading reading = readDeepLink(absoluteString);
  if (reading.address) {
    return std::nullopt;
  }
  return reading.refusal;
}

}  // namespace fjordpost
