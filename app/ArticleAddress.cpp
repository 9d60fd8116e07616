#include "app/ArticleAddress.h"

#include "platform/Url.h"

namespace fjordpost {

std::optional<ArticleAddressRefusal> articleAddressRefusal(std::string_view address) {
  if (address.empty()) {
    return std::nullopt;
  }
  const auto url = platform::Url::fromString(address);
  if (!url || !url->isHttpOrHttps()) {
    return ArticleAddressRefusal::NotAWebPage;
  }
  if (url->hasUserInfo()) {
    return ArticleAddressRefusal::HoldsUserInfo;
  }
  return std::nullopt;
}

bool isOpenableArticleAddress(std::string_view address) { return !articleAddressRefusal(address); }

std::string_view describeRefusal(ArticleAddressRefusal refusal) {
  switch (refusal) {
    case ArticleAddressRefusal::NotAWebPage:
      return "the article address is not an http or https address";
    case ArticleAddressRefusal::HoldsUserInfo:
      return "the article address names a user before its host";
    case ArticleAddressRefusal::HostWithoutAsciiForm:
      return "the article address's host has no ASCII form";
  }
  return "the article address is refused";
}

}  // namespace fjordpost
