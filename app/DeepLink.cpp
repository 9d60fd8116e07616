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

std::optional<std::string> articleAddressOfDeepLink(std::string_view absoluteString) {
  if (absoluteString.empty() || absoluteString.find(kDeepLinkPrefix) == std::string_view::npos) {
    return std::nullopt;
  }
  // Escaped as a browser would, should the platform have handed the text
  // over unescaped.
  std::string address =
      platform::withEscapedNonAsciiAndSpaces(removeOccurrences(absoluteString, kDeepLinkPrefix));
  if (!isOpenableArticleAddress(address)) {
    return std::nullopt;
  }
  return address;
}

}  // namespace fjordpost
