#include "app/ArticleAddress.h"

#include "platform/Url.h"

namespace fjordpost {

bool isOpenableArticleAddress(std::string_view address) {
  if (address.empty()) {
    return true;
  }
  const auto url = platform::Url::fromString(address);
  return url && url->isHttpOrHttps();
}

}  // namespace fjordpost
