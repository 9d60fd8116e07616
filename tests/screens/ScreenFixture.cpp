#include "tests/screens/ScreenFixture.h"

#include "platform/NavigationStack.h"
#include "platform/sim/SimNavigationStack.h"
#include "screens/ArticleController.h"
#include "screens/ViewController.h"

namespace fjordpost {

void ScreenFixture::launch() {
  sim_.platform().analytics.trackerWithTrackingId("UA-555555-1");
  sim_.start(delegate_, storyboard_);
}

void ScreenFixture::tap(int screen, const std::string& address, platform::NavigationType type) {
  auto url = platform::Url::fromString(address);
  ASSERT_TRUE(url) << address;
  page(screen).tap(*url, type);
  settle();
}

void ScreenFixture::tapInMenu(int screen, const std::string& address,
                              platform::NavigationType type) {
  auto url = platform::Url::fromString(address);
  ASSERT_TRUE(url) << address;
  menu(screen).tap(*url, type);
  settle();
}

void ScreenFixture::press(int screen, platform::sim::ReaderButton button) {
  ASSERT_EQ(sim_.tapButton(screen, button), platform::sim::TapOutcome::Tapped);
  settle();
}

platform::sim::SimWebView& ScreenFixture::page(int screen) {
  auto* view = sim_.webView(screen, platform::sim::WebViewRole::Page);
  EXPECT_NE(view, nullptr) << "screen " << screen;
  return *view;
}

platform::sim::SimWebView& ScreenFixture::menu(int screen) {
  auto* view = sim_.webView(screen, platform::sim::WebViewRole::Menu);
  EXPECT_NE(view, nullptr) << "screen " << screen;
  return *view;
}

ViewController& ScreenFixture::home() {
  auto screens = sim_.stack()->screens();
  auto* screen = dynamic_cast<ViewController*>(screens.front());
  EXPECT_NE(screen, nullptr);
  return *screen;
}

ArticleController* ScreenFixture::topArticle() {
  return dynamic_cast<ArticleController*>(sim_.stack()->topViewController());
}

std::size_t ScreenFixture::stackCount() { return sim_.stack()->count(); }

int ScreenFixture::openArticle(const std::string& address) {
  const int from = sim_.topScreen().value_or(1);
  const std::size_t before = stackCount();
  // Only the home screen opens articles; on an article the address would
  // load in place.
  tap(from, address);
  EXPECT_EQ(stackCount(), before + 1) << address;
  return sim_.topScreen().value_or(0);
}

int ScreenFixture::pushArticle(const std::string& address, std::optional<std::string> name) {
  std::unique_ptr<ArticleController> article = storyboard_.instantiateArticle();
  article->setUrl(address);
  article->setAnalyticsScreenName(std::move(name));
  sim_.stack()->pushViewController(std::move(article), true);
  settle();
  return sim_.topScreen().value_or(0);
}

std::vector<std::string> ScreenFixture::linesSince(std::size_t mark, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& line : since(mark)) {
    if (line.starts_with(prefix)) {
      out.push_back(line);
    }
  }
  return out;
}

}  // namespace fjordpost
