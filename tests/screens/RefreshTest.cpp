#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "screens/ViewController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

using platform::sim::ReaderButton;

// The front page as the engine keeps it after the first load.
const std::string frontPageReload = "ask 1 page reload \"http://www.fjordpost.no/\" allow";

class RefreshTest : public ScreenFixture {
 protected:
  void background() { sim_.application().enterBackground(); }
  void foreground() {
    sim_.application().enterForeground();
    settle();
  }
  // An overlay goes away: active again, without a stay in the background.
  void active() {
    sim_.application().becomeActive();
    settle();
  }
  std::size_t reloadsSince(std::size_t start, int screen = 1) {
    return linesSince(start, "ask " + std::to_string(screen) + " page reload").size();
  }
};

struct StayCase {
  const char* name;
  double seconds;
  bool reloads;
};

void PrintTo(const StayCase& c, std::ostream* os) { *os << c.name; }

class StayTest : public RefreshTest, public testing::WithParamInterface<StayCase> {};

TEST_P(StayTest, ReloadsOnlyAfterMoreThanTenMinutes) {
  const StayCase& c = GetParam();
  launch();
  background();
  sim_.clock().advance(c.seconds);
  const std::size_t start = mark();
  foreground();
  if (c.reloads) {
    // The reload is asked for, then the page scrolls to the top at once;
    // the load itself runs after.
    EXPECT_EQ(since(start).front(), "scroll 1 top");
    EXPECT_EQ(linesSince(start, "ask 1 page"), std::vector<std::string>{frontPageReload});
  } else {
    EXPECT_TRUE(since(start).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refresh, StayTest,
    testing::Values(StayCase{"Short", 30, false}, StayCase{"ExactlyTenMinutes", 600, false},
                    StayCase{"JustOver", 600.5, true}, StayCase{"OneSecondOver", 601, true},
                    StayCase{"Hours", 7200, true}),
    [](const testing::TestParamInfo<StayCase>& info) { return info.param.name; });

TEST_F(RefreshTest, FirstActivationWithoutABackgroundDoesNothing) {
  launch();
  sim_.clock().advance(5000);
  const std::size_t start = mark();
  active();
  EXPECT_TRUE(since(start).empty());
  EXPECT_FALSE(home().lastActive().has_value());
}

TEST_F(RefreshTest, EveryActivationAfterALongStayReloadsUntilTheNextBackground) {
  launch();
  background();
  sim_.clock().advance(700);
  std::size_t start = mark();
  foreground();
  EXPECT_EQ(reloadsSince(start), 1u);

  // An overlay comes and goes: 800 seconds since the app went away.
  sim_.clock().advance(100);
  start = mark();
  active();
  EXPECT_EQ(reloadsSince(start), 1u);
}

TEST_F(RefreshTest, TheLatestBackgroundCounts) {
  launch();
  background();
  sim_.clock().advance(500);
  foreground();
  background();
  const double secondBackground = sim_.clock().now();
  sim_.clock().advance(200);
  const std::size_t start = mark();
  // 700 seconds since the first background, 200 since the second.
  foreground();
  EXPECT_EQ(reloadsSince(start), 0u);
  EXPECT_EQ(home().lastActive(), secondBackground);
}

TEST_F(RefreshTest, EveryLiveScreenReloadsItsOwnPage) {
  launch();
  const int first = openArticle("https://www.fjordpost.no/sak-1");
  const int second = pushArticle("https://www.fjordpost.no/sak-2");
  ASSERT_EQ(stackCount(), 3u);
  background();
  sim_.clock().advance(601);
  const std::size_t start = mark();
  foreground();
  EXPECT_EQ(reloadsSince(start, 1), 1u);
  EXPECT_TRUE(traced("ask " + std::to_string(first) +
                     " page reload \"https://www.fjordpost.no/sak-1\" allow"));
  EXPECT_TRUE(traced("ask " + std::to_string(second) +
                     " page reload \"https://www.fjordpost.no/sak-2\" allow"));
  EXPECT_EQ(linesSince(start, "scroll").size(), 3u);
}

TEST_F(RefreshTest, PullReloadsThePageAndEndsAtOnce) {
  launch();
  const std::size_t start = mark();
  ASSERT_TRUE(sim_.pullToRefresh(1));
  // Ended in the same call, before the page has loaded.
  EXPECT_EQ(since(start), std::vector<std::string>{"refresh 1 ended"});
  EXPECT_FALSE(home().refreshControl()->isRefreshing());
  settle();
  EXPECT_EQ(linesSince(start, "ask 1 page"), std::vector<std::string>{frontPageReload});
}

struct LogoCase {
  const char* name;
  bool menuOpen;
};

void PrintTo(const LogoCase& c, std::ostream* os) { *os << c.name; }

class LogoTest : public RefreshTest, public testing::WithParamInterface<LogoCase> {};

TEST_P(LogoTest, LoadsTheFrontPageFromTheRoot) {
  const LogoCase& c = GetParam();
  launch();
  if (c.menuOpen) {
    press(1, ReaderButton::Menu);
  }
  const std::size_t start = mark();
  ASSERT_EQ(sim_.tapButton(1, ReaderButton::Logo), platform::sim::TapOutcome::Tapped);
  std::vector<std::string> expected;
  if (c.menuOpen) {
    expected.push_back("menu 1 closed");
  }
  expected.push_back("scroll 1 top");
  expected.push_back("load 1 page \"https://www.fjordpost.no/\" app-header");
  EXPECT_EQ(since(start), expected);
  EXPECT_FALSE(home().menuActive());
  EXPECT_EQ(home().menuButton()->title(platform::ControlState::Normal), "MENY");
  settle();
  // The app's own load is allowed at once.
  EXPECT_TRUE(traced("ask 1 page other \"https://www.fjordpost.no/\" allow"));
}

INSTANTIATE_TEST_SUITE_P(Refresh, LogoTest,
                         testing::Values(LogoCase{"MenuOpen", true}, LogoCase{"MenuClosed", false}),
                         [](const testing::TestParamInfo<LogoCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace fjordpost
