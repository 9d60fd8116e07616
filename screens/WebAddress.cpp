#include "screens/WebAddress.h"

namespace fjordpost {

std::optional<platform::Url> addressFromText(std::string_view text) {
  auto url = platform::Url::fromString(text);
  if (!url || !url->scheme()) {
    return std::nullopt;
  }
  return url;
}

}  // namespace fjordpost
