#include "tests/app/AppFixture.h"

#include <algorithm>

#include "platform/NavigationStack.h"
#include "screens/ArticleController.h"

namespace fjordpost {

std::size_t AppFixture::indexOf(const std::string& line) {
  const auto& lines = trace();
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

std::size_t AppFixture::countOf(const std::string& line) {
  const auto& lines = trace();
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

ArticleController* AppFixture::topArticle() {
  return dynamic_cast<ArticleController*>(
      delegate_.window()->rootViewController().topViewController());
}

platform::Url urlOf(const std::string& text) {
  auto url = platform::Url::fromString(text);
  EXPECT_TRUE(url.has_value()) << text;
  return url.value_or(*platform::Url::fromString(""));
}

platform::Payload payloadOf(const char* json) { return platform::Payload::parse(json); }

}  // namespace fjordpost
