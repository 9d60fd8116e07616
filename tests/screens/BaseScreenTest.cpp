#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/SimBarButtonItem.h"
#include "platform/sim/SimNavigationItem.h"
#include "platform/sim/SimNavigationStack.h"
#include "platform/sim/SimRefreshControl.h"
#include "screens/ArticleController.h"
#include "screens/ViewController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

using platform::sim::NetworkState;
using platform::sim::ReaderButton;

const std::string menuPage = "http://www.fjordpost.no/_vek/prod/ios/menu/index.php5";
const std::string offlineAlert =
    "alert \"Fjordpost\" \"Du må ha internett for å bruke denne applikasjonen\" \"Ok\"";

using BaseScreenTest = ScreenFixture;

TEST_F(BaseScreenTest, SetUpRunsInOrderThenTheHomeScreenLoadsTheFrontPage) {
  const std::size_t start = mark() + 1;  // after the tracker's line
  launch();
  const std::vector<std::string> expected = {
      "screen 1 home",
      "statusbar light",
      "right 1 -10 burger menu",
      // The menu page carries no app header; the front page does.
      "load 1 menu " + q(menuPage),
      "load 1 page \"http://www.fjordpost.no\" app-header",
      "left 1 -10 logo",
      "screenview 1 \"Frontpage\"",
  };
  std::vector<std::string> lines = since(start);
  lines.resize(expected.size());
  EXPECT_EQ(lines, expected);

  ViewController& screen = home();
  EXPECT_EQ(screen.webView(), screen.wv());
  EXPECT_EQ(screen.webMenu(), screen.wvm());
  EXPECT_EQ(menu(1).delegate(), &screen);
  EXPECT_TRUE(menu(1).isHidden());
  EXPECT_FALSE(screen.menuActive());
  EXPECT_EQ(screen.menuButton()->title(platform::ControlState::Normal), "MENY");

  auto& item = dynamic_cast<platform::sim::SimNavigationItem&>(screen.navigationItem());
  ASSERT_NE(item.backItem(), nullptr);
  EXPECT_EQ(dynamic_cast<platform::sim::SimBarButtonItem&>(*item.backItem()).describe(),
            "\"Forsiden\"");
  EXPECT_EQ(item.titleView(), &screen.spinner());
  EXPECT_FALSE(sim_.stack()->simNavigationBar().translucent());

  // Pull-to-refresh sits in the storyboard's page view, not in a view the
  // screen made for itself.
  EXPECT_EQ(page(1).simScrollView().refreshControl(), screen.refreshControl());
  auto& refresh = dynamic_cast<platform::sim::SimRefreshControl&>(*screen.refreshControl());
  EXPECT_EQ(refresh.title(), "Trekk ned for å oppdatere");
  EXPECT_EQ(page(1).simScrollView().decelerationRate(), platform::DecelerationRate::Normal);
  EXPECT_EQ(sim_.notificationCenter().observerCount(), 2u);
}

struct OfflineCase {
  const char* name;
  std::string systemVersion;
  NetworkState network;
  bool okEndsTheApp;
};

void PrintTo(const OfflineCase& c, std::ostream* os) { *os << c.name; }

class OfflineSetUpTest : public ScreenFixture, public testing::WithParamInterface<OfflineCase> {};

TEST_P(OfflineSetUpTest, ShowsTheAlertAndStopsTheSetUp) {
  const OfflineCase& c = GetParam();
  sim_.setSystemVersion(c.systemVersion);
  sim_.setNetwork(c.network);
  const std::size_t start = mark();
  launch();

  EXPECT_TRUE(traced(offlineAlert));
  EXPECT_TRUE(linesSince(start, "statusbar").empty());
  EXPECT_TRUE(linesSince(start, "right 1").empty());
  EXPECT_TRUE(linesSince(start, "load 1 menu").empty());
  // The home screen requests the front page all the same.
  EXPECT_TRUE(traced("load 1 page \"http://www.fjordpost.no\" app-header"));
  ViewController& screen = home();
  EXPECT_EQ(screen.menuButton(), nullptr);
  EXPECT_EQ(screen.burgerButton(), nullptr);
  EXPECT_EQ(screen.refreshControl(), nullptr);
  EXPECT_EQ(sim_.notificationCenter().observerCount(), 0u);

  ASSERT_TRUE(sim_.chooseAlertButton("Ok"));
  if (c.okEndsTheApp) {
    EXPECT_EQ(sim_.application().exitStatus(), 0);
    EXPECT_TRUE(traced("exit 0"));
  } else {
    EXPECT_FALSE(sim_.application().exitStatus().has_value());
    EXPECT_EQ(stackCount(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    BaseScreen, OfflineSetUpTest,
    testing::Values(OfflineCase{"AlertControllerOn8", "8.0", NetworkState::Offline, true},
                    OfflineCase{"AlertControllerOn8_0_0", "8.0.0", NetworkState::Offline, true},
                    OfflineCase{"AlertControllerOn9", "9.3", NetworkState::Offline, true},
                    OfflineCase{"AlertViewOn7_1", "7.1", NetworkState::Offline, false},
                    OfflineCase{"AlertViewOn7_1_2", "7.1.2", NetworkState::Offline, false},
                    OfflineCase{"NeedsConnectionCountsAsOffline", "9.3",
                                NetworkState::NeedsConnection, true},
                    OfflineCase{"FailedQueryCountsAsOffline", "7.0", NetworkState::Broken, false}),
    [](const testing::TestParamInfo<OfflineCase>& info) { return info.param.name; });

struct VersionCase {
  const char* name;
  std::string systemVersion;
  const char* spacer;
  double iosVersion;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class VersionTest : public ScreenFixture, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTest, SpacersAndVersionNumber) {
  const VersionCase& c = GetParam();
  sim_.setSystemVersion(c.systemVersion);
  launch();
  EXPECT_TRUE(traced("right 1 " + std::string(c.spacer) + " burger menu"));
  EXPECT_TRUE(traced("left 1 " + std::string(c.spacer) + " logo"));
  EXPECT_DOUBLE_EQ(home().iosVersion(), c.iosVersion);
}

// Only the exact text 7.1 moves the items by 6 points; the comparison takes
// the whole version text.
INSTANTIATE_TEST_SUITE_P(BaseScreen, VersionTest,
                         testing::Values(VersionCase{"Exactly7_1", "7.1", "-6", 7.1},
                                         VersionCase{"Patch7_1_1", "7.1.1", "-10", 7.1},
                                         VersionCase{"Patch7_1_2", "7.1.2", "-10", 7.1},
                                         VersionCase{"Older7_0_4", "7.0.4", "-10", 7.0},
                                         VersionCase{"Newer8_0", "8.0", "-10", 8.0},
                                         VersionCase{"Newer8_4_1", "8.4.1", "-10", 8.4},
                                         VersionCase{"Newer9_3", "9.3", "-10", 9.3}),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                           return info.param.name;
                         });

TEST_F(BaseScreenTest, VersionOperationsMapTheNumericComparison) {
  launch();
  struct Row {
    const char* system;
    const char* given;
    bool equal, greater, greaterOrEqual, less, lessOrEqual;
  };
  const Row rows[] = {
      {"7.1", "7.1", true, false, true, false, true},
      {"7.1.2", "7.1", false, true, true, false, false},
      {"7.1", "7.1.0", false, false, false, true, true},
      {"10.0", "9.3", false, true, true, false, false},
  };
  const ViewController& screen = home();
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.system) + " against " + row.given);
    // Each operation reads the system's version afresh.
    sim_.setSystemVersion(row.system);
    EXPECT_EQ(screen.SYSTEM_VERSION_EQUAL_TO(row.given), row.equal);
    EXPECT_EQ(screen.SYSTEM_VERSION_GREATER_THAN(row.given), row.greater);
    EXPECT_EQ(screen.SYSTEM_VERSION_GREATER_THAN_OR_EQUAL_TO(row.given), row.greaterOrEqual);
    EXPECT_EQ(screen.SYSTEM_VERSION_LESS_THAN(row.given), row.less);
    EXPECT_EQ(screen.SYSTEM_VERSION_LESS_THAN_OR_EQUAL_TO(row.given), row.lessOrEqual);
  }
}

// The start hook hands the identifier to main-site pages. The screen reads
// the identifier at set-up; whether tracking is on is asked at each load.
struct StartHookCase {
  const char* name;
  bool trackingAtSetUp;
  std::string identifier;
  bool trackingAtLoad;
  std::string expectedAdid;
  // The script the front page's reload receives; empty for none.
  std::string script;
};

void PrintTo(const StartHookCase& c, std::ostream* os) { *os << c.name; }

class StartHookTest : public ScreenFixture, public testing::WithParamInterface<StartHookCase> {};

TEST_P(StartHookTest, RunsTheLocalStorageScriptOnMainSitePages) {
  const StartHookCase& c = GetParam();
  sim_.setTrackingEnabled(c.trackingAtSetUp);
  sim_.setAdvertisingIdentifier(c.identifier);
  launch();
  EXPECT_EQ(home().adid(), c.expectedAdid);

  sim_.setTrackingEnabled(c.trackingAtLoad);
  const std::size_t start = mark();
  ASSERT_TRUE(sim_.pullToRefresh(1));
  settle();
  EXPECT_EQ(linesSince(start, "spinner 1 on").size(), 1u);
  const std::vector<std::string> scripts = linesSince(start, "script 1 page");
  if (c.script.empty()) {
    EXPECT_TRUE(scripts.empty());
  } else {
    EXPECT_EQ(scripts, std::vector<std::string>{"script 1 page " + q(c.script)});
  }
}

INSTANTIATE_TEST_SUITE_P(
    BaseScreen, StartHookTest,
    testing::Values(
        StartHookCase{"TrackingOnSetsTheItem", true, "6D92078A-8246-4BA4-AE5B-76104861E7DC", true,
                      "6D92078A82464BA4AE5B76104861E7DC",
                      "window.localStorage.setItem(\"fpApp\", "
                      "\"6D92078A82464BA4AE5B76104861E7DC\");"},
        StartHookCase{
            "TrackingTurnedOffRemovesTheItem", true, "6D92078A-8246-4BA4-AE5B-76104861E7DC", false,
            "6D92078A82464BA4AE5B76104861E7DC", "window.localStorage.removeItem(\"fpApp\");"},
        StartHookCase{"TrackingOffAtSetUpSendsNothing", false,
                      "6D92078A-8246-4BA4-AE5B-76104861E7DC", true, "", ""},
        StartHookCase{"MalformedIdentifierSendsNothing", true, "\");alert(1);//", true, "", ""},
        StartHookCase{"EmptyIdentifierSendsNothing", true, "", true, "", ""}),
    [](const testing::TestParamInfo<StartHookCase>& info) { return info.param.name; });

TEST_F(BaseScreenTest, SisterSitePagesGetNoScript) {
  launch();
  const std::size_t start = mark();
  const int article = openArticle("https://www.fjordbladet.no/sak");
  EXPECT_TRUE(
      traced("start " + std::to_string(article) + " page \"https://www.fjordbladet.no/sak\""));
  EXPECT_TRUE(linesSince(start, "script " + std::to_string(article) + " page").empty());
  // Its menu page is on the main site and gets the identifier.
  EXPECT_EQ(linesSince(start, "script " + std::to_string(article) + " menu").size(), 1u);
}

TEST_F(BaseScreenTest, SeveralStartsAndOneFinishStopTheSpinner) {
  sim_.setLoadMode(platform::sim::LoadMode::Manual);
  launch();
  EXPECT_TRUE(home().spinner().isAnimating());
  // The menu page and the front page both started; one finish stops it.
  ASSERT_TRUE(menu(1).finishLoad());
  EXPECT_FALSE(home().spinner().isAnimating());
}

TEST_F(BaseScreenTest, ADestroyedScreenReceivesNothing) {
  launch();
  openArticle("https://www.fjordpost.no/sak");
  EXPECT_EQ(sim_.notificationCenter().observerCount(), 4u);
  ASSERT_TRUE(sim_.navigateBack());
  settle();
  EXPECT_EQ(sim_.notificationCenter().observerCount(), 2u);
  // Notifications after the article is gone reach only the home screen.
  const std::size_t start = mark();
  sim_.application().enterBackground();
  sim_.clock().advance(601);
  sim_.application().enterForeground();
  settle();
  EXPECT_EQ(linesSince(start, "ask 1 page reload").size(), 1u);
  EXPECT_TRUE(linesSince(start, "ask 2").empty());
}

}  // namespace
}  // namespace fjordpost
