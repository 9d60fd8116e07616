#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/SimNavigationStack.h"
#include "screens/ViewController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

using platform::sim::NetworkState;

using HomeScreenTest = ScreenFixture;

TEST_F(HomeScreenTest, DressesTheNavigationBar) {
  launch();
  platform::sim::SimNavigationBar& bar = sim_.stack()->simNavigationBar();
  EXPECT_EQ(bar.backgroundImage(), platform::Image{"navBarHomeBg.png"});
  EXPECT_EQ(bar.tintColor(), (platform::Color{1.0, 1.0, 1.0, 1.0}));
}

TEST_F(HomeScreenTest, RequestsTheFrontPageOnceHoweverOftenItAppears) {
  launch();
  for (int visit = 0; visit < 3; ++visit) {
    openArticle("https://www.fjordpost.no/sak-" + std::to_string(visit));
    ASSERT_TRUE(sim_.navigateBack());
    settle();
  }
  EXPECT_EQ(linesSince(0, "load 1 page"),
            std::vector<std::string>{"load 1 page \"http://www.fjordpost.no\" app-header"});
  // Each appearance builds the logo afresh and ends in one screen view.
  EXPECT_EQ(linesSince(0, "left 1").size(), 4u);
  EXPECT_EQ(linesSince(0, "screenview 1 \"Frontpage\"").size(), 4u);
}

TEST_F(HomeScreenTest, AReturnFromAnArticleSendsTwoFrontPageViewsAroundTheArticle) {
  launch();
  const int article = openArticle("https://www.fjordpost.no/sak");
  ASSERT_TRUE(sim_.navigateBack());
  settle();
  EXPECT_EQ(linesSince(0, "screenview"),
            (std::vector<std::string>{"screenview 1 \"Frontpage\"",
                                      "screenview " + std::to_string(article) + " \"Article\"",
                                      "screenview 1 \"Frontpage\""}));
}

TEST_F(HomeScreenTest, TheLogoOnEveryAppearanceReloads) {
  launch();
  openArticle("https://www.fjordpost.no/sak");
  ASSERT_TRUE(sim_.navigateBack());
  settle();
  const std::size_t start = mark();
  // The newest logo, made at the return.
  ASSERT_EQ(sim_.tapButton(1, platform::sim::ReaderButton::Logo),
            platform::sim::TapOutcome::Tapped);
  EXPECT_EQ(linesSince(start, "load 1 page"),
            std::vector<std::string>{"load 1 page \"https://www.fjordpost.no/\" app-header"});
}

TEST_F(HomeScreenTest, OfflineAtStartStillRequestsTheFrontPage) {
  sim_.setNetwork(NetworkState::Offline);
  launch();
  EXPECT_TRUE(traced("load 1 page \"http://www.fjordpost.no\" app-header"));
  EXPECT_EQ(page(1).delegate(), &home());
}

struct PushMessageCase {
  const char* name;
  std::string text;
  bool loads;
};

void PrintTo(const PushMessageCase& c, std::ostream* os) { *os << c.name; }

class OpenPushMessageTest : public ScreenFixture,
                            public testing::WithParamInterface<PushMessageCase> {};

TEST_P(OpenPushMessageTest, LoadsOnlyAnAddress) {
  const PushMessageCase& c = GetParam();
  launch();
  const std::size_t start = mark();
  home().openPushMessage(c.text);
  EXPECT_EQ(linesSince(start, "load 1 page"),
            c.loads ? std::vector<std::string>{"load 1 page " + q(c.text) + " app-header"}
                    : std::vector<std::string>{});
  settle();
}

INSTANTIATE_TEST_SUITE_P(
    HomeScreen, OpenPushMessageTest,
    testing::Values(PushMessageCase{"Address", "https://www.fjordpost.no/sak", true},
                    PushMessageCase{"Empty", "", false},
                    PushMessageCase{"Words", "Les mer om saken", false},
                    PushMessageCase{"RelativePath", "nyheter/sak", false},
                    PushMessageCase{"Unparsable", "http://[broken", false}),
    [](const testing::TestParamInfo<PushMessageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fjordpost
