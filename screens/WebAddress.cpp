#include "screens/WebAddress.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace fjordpost {

std::optional<platform::Url> addressFromText(std::string_view text) {
  auto url = platform::Url::fromString(text);
  if (!url || !url->scheme()) {
    return std::nullopt;
  }
  return url;
}

bool isShownInWebView(const platform::Url& url) {
  if (!url.scheme()) {
    return true;
  }
  static constexpr std::array<std::string_view, 5> inPlaceSchemes = {"http", "https", "about",
                                                                     "data", "blob"};
  std::string scheme = *url.scheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(inPlaceSchemes.begin(), inPlaceSchemes.end(), scheme) != inPlaceSchemes.end();
}

}  // namespace fjordpost
