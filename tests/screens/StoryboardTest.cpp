#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/NavigationStack.h"
#include "platform/Storyboard.h"
#include "platform/Window.h"
#include "screens/ArticleController.h"
#include "screens/ViewController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

// A layout that lacks one outlet of its scenes, over the simulated one.
class DamagedStoryboard : public platform::Storyboard {
 public:
  DamagedStoryboard(platform::Storyboard& layout, std::function<void(platform::SceneViews&)> damage)
      : layout_(layout), damage_(std::move(damage)) {}

  std::unique_ptr<platform::Window> instantiateWindow() override {
    return layout_.instantiateWindow();
  }
  platform::SceneViews instantiateScene(std::string_view identifier) override {
    platform::SceneViews views = layout_.instantiateScene(identifier);
    damage_(views);
    return views;
  }

 private:
  platform::Storyboard& layout_;
  std::function<void(platform::SceneViews&)> damage_;
};

struct MissingCase {
  const char* name;
  std::function<void(platform::SceneViews&)> damage;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class MissingOutletTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingOutletTest, TheArticleSceneFailsWhenItIsBuilt) {
  platform::sim::SimPlatform sim;
  DamagedStoryboard layout(sim.platform().storyboard, GetParam().damage);
  platform::Platform platform = sim.platform();
  platform::Platform damaged{platform.application,  platform.device,
                             platform.reachability, platform.advertising,
                             platform.defaults,     platform.notificationCenter,
                             platform.clock,        platform.log,
                             platform.images,       layout,
                             platform.toolkit,      platform.alerts,
                             platform.shareSheet,   platform.pushBackend,
                             platform.analytics,    platform.audience};
  MainStoryboard storyboard(damaged);
  EXPECT_THROW(storyboard.instantiateArticle(), std::logic_error);
  EXPECT_THROW(storyboard.instantiateViewControllerWithIdentifier("Article"), std::logic_error);
}

INSTANTIATE_TEST_SUITE_P(
    Storyboard, MissingOutletTest,
    testing::Values(
        MissingCase{"PageWebView", [](platform::SceneViews& v) { v.wv.reset(); }},
        MissingCase{"MenuWebView", [](platform::SceneViews& v) { v.wvm.reset(); }},
        MissingCase{"ShareButton", [](platform::SceneViews& v) { v.shareButton.reset(); }},
        MissingCase{"ShareBarButton", [](platform::SceneViews& v) { v.shareBarButton.reset(); }},
        MissingCase{"BackButton", [](platform::SceneViews& v) { v.webbackButton.reset(); }},
        MissingCase{"ForwardButton", [](platform::SceneViews& v) { v.webforwardButton.reset(); }},
        MissingCase{"Toolbar", [](platform::SceneViews& v) { v.toolbar.reset(); }},
        MissingCase{"RootView", [](platform::SceneViews& v) { v.view.reset(); }}),
    [](const testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

using StoryboardTest = ScreenFixture;

TEST_F(StoryboardTest, EachArticleSceneIsANewScreen) {
  std::unique_ptr<ArticleController> first = storyboard_.instantiateArticle();
  std::unique_ptr<ArticleController> second = storyboard_.instantiateArticle();
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(linesSince(0, "screen"),
            (std::vector<std::string>{"screen 1 article", "screen 2 article"}));
  // Prepared, never shown: nothing loads until the view is needed.
  EXPECT_TRUE(linesSince(0, "load").empty());
}

TEST_F(StoryboardTest, ScenesByIdentifier) {
  EXPECT_NE(dynamic_cast<ViewController*>(
                storyboard_.instantiateViewControllerWithIdentifier("Home").get()),
            nullptr);
  EXPECT_NE(dynamic_cast<ArticleController*>(
                storyboard_.instantiateViewControllerWithIdentifier("Article").get()),
            nullptr);
  EXPECT_EQ(storyboard_.instantiateViewControllerWithIdentifier("Settings"), nullptr);
}

TEST_F(StoryboardTest, TheInitialWindowHoldsTheHomeScreenAsRoot) {
  std::unique_ptr<platform::Window> window = storyboard_.instantiateInitialWindow();
  ASSERT_EQ(window->rootViewController().count(), 1u);
  EXPECT_NE(dynamic_cast<ViewController*>(window->rootViewController().topViewController()),
            nullptr);
  // Not shown yet: its view loads when it first appears.
  EXPECT_FALSE(window->rootViewController().topViewController()->isViewLoaded());
}

}  // namespace
}  // namespace fjordpost
