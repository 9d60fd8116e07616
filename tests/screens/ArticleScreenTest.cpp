#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sim/SimNavigationStack.h"
#include "screens/ArticleController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

using platform::sim::NetworkState;
using platform::sim::ReaderButton;
using platform::sim::TapOutcome;

class ArticleScreenTest : public ScreenFixture {
 protected:
  // Home, then one article screen (2) on top of it, loaded.
  int launchWithArticle(const std::string& address = "https://www.fjordpost.no/a") {
    launch();
    return openArticle(address);
  }
  std::string toolbarLine(int screen, const char* state) {
    return "toolbar " + std::to_string(screen) + " " + state;
  }
};

TEST_F(ArticleScreenTest, UrlIsTheStoredText) {
  launch();
  std::unique_ptr<ArticleController> article = storyboard_.instantiateArticle();
  EXPECT_EQ(article->Url(), "");
  EXPECT_EQ(article->tehurl(), "");
  const std::string text = "https://www.fjordpost.no/sak?id=1#kommentarer";
  article->setUrl(text);
  EXPECT_EQ(article->Url(), text);
  EXPECT_EQ(article->tehurl(), text);
}

struct NameCase {
  const char* name;
  std::optional<std::string> given;
  std::string shown;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class ArticleNameTest : public ScreenFixture, public testing::WithParamInterface<NameCase> {};

TEST_P(ArticleNameTest, KeepsACallersNameAndFillsAnEmptyOne) {
  const NameCase& c = GetParam();
  launch();
  const int article = pushArticle("https://www.fjordpost.no/sak", c.given);
  EXPECT_EQ(topArticle()->analyticsScreenName(), c.shown);
  EXPECT_TRUE(traced("screenview " + std::to_string(article) + " " + q(c.shown)));
}

INSTANTIATE_TEST_SUITE_P(
    Article, ArticleNameTest,
    testing::Values(NameCase{"CallersName", std::string("Today article"), "Today article"},
                    NameCase{"EmptyName", std::string(""), "Article"},
                    NameCase{"NoName", std::nullopt, "Article"}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST_F(ArticleScreenTest, SetUpUsesTheLayoutsViewsAndLoadsWithTheHeader) {
  const int article = launchWithArticle();
  ArticleController& screen = *topArticle();
  EXPECT_EQ(screen.webView(), screen.wv());
  EXPECT_EQ(screen.webMenu(), screen.wvm());
  EXPECT_TRUE(traced("load " + std::to_string(article) +
                     " page \"https://www.fjordpost.no/a\" app-header"));
  EXPECT_EQ(page(article).delegate(), &screen);
  EXPECT_EQ(page(article).simScrollView().delegate(), &screen);
  EXPECT_TRUE(page(article).scalesPageToFit());
  EXPECT_EQ(page(article).simScrollView().refreshControl(), screen.refreshControl());
  EXPECT_EQ(menu(article).delegate(), &screen);
  EXPECT_TRUE(screen.webbackButton()->isEnabled());
  EXPECT_EQ(screen.backRed(), platform::Image{"back_thin_red.png"});
  EXPECT_EQ(screen.backGrey(), platform::Image{"back_thin_grey.png"});
  EXPECT_EQ(screen.forwardRed(), platform::Image{"forward_thin_red.png"});
  EXPECT_EQ(screen.forwardGrey(), platform::Image{"forward_thin_grey.png"});
}

TEST_F(ArticleScreenTest, ToolbarFollowsThePageHistoryAtEachLoadStartAndAgainAtItsFinish) {
  const int n = launchWithArticle();
  const std::string article = std::to_string(n);
  // First load: no history at its start, nor at its finish.
  EXPECT_TRUE(traced(toolbarLine(n, "back grey forward off grey")));

  // Each step gives two lines: the history at the load's start (the new
  // page not in it yet, as the simulated view counts), then at its finish.
  std::size_t start = mark();
  tap(n, "https://www.fjordpost.no/b");
  EXPECT_EQ(linesSince(start, "toolbar"),
            (std::vector<std::string>{toolbarLine(n, "back grey forward off grey"),
                                      toolbarLine(n, "back red forward off grey")}))
      << "the arrow turns red once the link's page has loaded";

  start = mark();
  tap(n, "https://www.fjordpost.no/c");
  EXPECT_EQ(linesSince(start, "toolbar"),
            (std::vector<std::string>{toolbarLine(n, "back red forward off grey"),
                                      toolbarLine(n, "back red forward off grey")}));

  // Back from c to b: at its start nothing lies ahead yet; at its finish c does.
  start = mark();
  press(n, ReaderButton::Back);
  EXPECT_EQ(linesSince(start, "toolbar"),
            (std::vector<std::string>{toolbarLine(n, "back red forward off grey"),
                                      toolbarLine(n, "back red forward on red")}));
  EXPECT_TRUE(traced("ask " + article + " page backforward \"https://www.fjordpost.no/b\" allow"));

  // Back from b to a: the first page, c and b ahead.
  start = mark();
  press(n, ReaderButton::Back);
  EXPECT_EQ(linesSince(start, "toolbar"),
            (std::vector<std::string>{toolbarLine(n, "back red forward on red"),
                                      toolbarLine(n, "back grey forward on red")}));
  EXPECT_TRUE(topArticle()->webforwardButton()->isEnabled());

  // A load of the menu web view shows the page's history at its start, not
  // the menu's, and its finish leaves the toolbar alone.
  start = mark();
  tapInMenu(n, "https://www.fjordpost.no/_vek/prod/ios/menu/index.php5",
            platform::NavigationType::Other);
  EXPECT_EQ(linesSince(start, "toolbar"),
            std::vector<std::string>{toolbarLine(n, "back grey forward on red")});
  EXPECT_TRUE(traced("finish " + article +
                     " menu \"https://www.fjordpost.no/_vek/prod/ios/menu/index.php5\""));
}

TEST_F(ArticleScreenTest, ForwardStepsAheadAndDoesNothingWithoutHistory) {
  const int n = launchWithArticle();
  // The first load start disabled it; a tap that still arrives does nothing.
  EXPECT_EQ(sim_.tapButton(n, ReaderButton::Forward), TapOutcome::Disabled);
  std::size_t start = mark();
  ArticleController& screen = *topArticle();
  screen.forwardButtonClicked(*screen.webforwardButton());
  settle();
  EXPECT_TRUE(since(start).empty());

  // Forward comes on at the start of a load with pages ahead.
  tap(n, "https://www.fjordpost.no/b");
  tap(n, "https://www.fjordpost.no/c");
  press(n, ReaderButton::Back);
  press(n, ReaderButton::Back);
  start = mark();
  press(n, ReaderButton::Forward);
  EXPECT_TRUE(traced("ask " + std::to_string(n) +
                     " page backforward \"https://www.fjordpost.no/b\" allow"));
  EXPECT_EQ(linesSince(start, "pop").size(), 0u);
}

TEST_F(ArticleScreenTest, BackWithoutHistoryReturnsToTheRootPastEveryArticle) {
  launch();
  const int first = openArticle("https://www.fjordpost.no/a");
  const int second = pushArticle("https://www.fjordpost.no/b", "Notification open");
  ASSERT_EQ(stackCount(), 3u);
  const std::size_t start = mark();
  press(second, ReaderButton::Back);
  EXPECT_EQ(linesSince(start, "pop"), (std::vector<std::string>{"pop " + std::to_string(second),
                                                                "pop " + std::to_string(first)}));
  EXPECT_EQ(stackCount(), 1u);
  EXPECT_EQ(sim_.topScreen(), 1);
  EXPECT_TRUE(linesSince(start, "screenview 1 \"Frontpage\"").size() == 1u);
}

struct BlankCase {
  const char* name;
  std::string text;
};

void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

class BlankArticleTest : public ScreenFixture, public testing::WithParamInterface<BlankCase> {};

TEST_P(BlankArticleTest, TextThatIsNoAddressLeavesTheScreenBlank) {
  const BlankCase& c = GetParam();
  launch();
  const int n = pushArticle(c.text);
  EXPECT_TRUE(linesSince(0, "load " + std::to_string(n) + " page").empty());
  EXPECT_EQ(page(n).currentAddress(), std::nullopt);
  // The rest of the screen works: the menu, and sharing finds nothing.
  press(n, ReaderButton::Menu);
  EXPECT_TRUE(topArticle()->menuActive());
  const std::size_t start = mark();
  press(n, ReaderButton::Share);
  EXPECT_TRUE(linesSince(start, "share").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Article, BlankArticleTest,
    testing::Values(BlankCase{"Empty", ""}, BlankCase{"Words", "ikke en adresse"},
                    BlankCase{"Relative", "nyheter/sak"}, BlankCase{"Unparsable", "http://[x"}),
    [](const testing::TestParamInfo<BlankCase>& info) { return info.param.name; });

TEST_F(ArticleScreenTest, OfflineTheAlertShowsAndTheArticleIsStillRequested) {
  launch();
  sim_.setNetwork(NetworkState::Offline);
  const std::size_t start = mark();
  const int n = pushArticle("https://www.fjordpost.no/sak");
  const std::string article = std::to_string(n);
  EXPECT_EQ(linesSince(start, "alert").size(), 1u);
  EXPECT_TRUE(linesSince(start, "right " + article).empty());
  EXPECT_TRUE(linesSince(start, "load " + article + " menu").empty());
  EXPECT_TRUE(traced("load " + article + " page \"https://www.fjordpost.no/sak\" app-header"));
  EXPECT_TRUE(traced(toolbarLine(n, "back grey forward off grey")));
}

TEST_F(ArticleScreenTest, WritingUrlAfterTheLoadChangesOnlyTheText) {
  const int n = launchWithArticle();
  const std::size_t start = mark();
  topArticle()->setUrl("https://www.fjordpost.no/annen");
  settle();
  EXPECT_TRUE(since(start).empty());
  EXPECT_EQ(page(n).currentAddress(), "https://www.fjordpost.no/a");
}

struct RotationCase {
  const char* name;
  platform::UserInterfaceIdiom idiom;
  std::string systemVersion;
  // Turned to landscape first, so that the turn below starts from there.
  bool startInLandscape;
  platform::InterfaceOrientation to;
  std::optional<std::string> frame;
};

void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class RotationTest : public ScreenFixture, public testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, LaysTheToolbarOutOnPhonesFrom8) {
  const RotationCase& c = GetParam();
  sim_.setIdiom(c.idiom);
  sim_.setSystemVersion(c.systemVersion);
  launch();
  const int n = openArticle("https://www.fjordpost.no/a");
  if (c.startInLandscape) {
    sim_.rotate(platform::InterfaceOrientation::LandscapeLeft, 0.3);
  }
  const std::size_t start = mark();
  sim_.rotate(c.to, 0.3);
  if (c.frame) {
    EXPECT_EQ(since(start),
              std::vector<std::string>{"frame " + std::to_string(n) + " " + *c.frame});
  } else {
    EXPECT_TRUE(since(start).empty());
  }
}

using platform::InterfaceOrientation;
using platform::UserInterfaceIdiom;

INSTANTIATE_TEST_SUITE_P(
    Article, RotationTest,
    testing::Values(RotationCase{"PhoneToLandscape", UserInterfaceIdiom::Phone, "8.0", false,
                                 InterfaceOrientation::LandscapeRight, "0 536 320 32 0.3"},
                    RotationCase{"PhoneBackToPortrait", UserInterfaceIdiom::Phone, "8.0", true,
                                 InterfaceOrientation::Portrait, "0 276 568 44 0.3"},
                    RotationCase{"PhoneUpsideDownIsLow", UserInterfaceIdiom::Phone, "9.3", false,
                                 InterfaceOrientation::PortraitUpsideDown, "0 536 320 32 0.3"},
                    RotationCase{"PhoneUnknownIsLow", UserInterfaceIdiom::Phone, "8.4.1", false,
                                 InterfaceOrientation::Unknown, "0 536 320 32 0.3"},
                    RotationCase{"PhoneOn7_1", UserInterfaceIdiom::Phone, "7.1", false,
                                 InterfaceOrientation::LandscapeLeft, std::nullopt},
                    RotationCase{"PhoneOn7_1_2", UserInterfaceIdiom::Phone, "7.1.2", false,
                                 InterfaceOrientation::LandscapeLeft, std::nullopt},
                    RotationCase{"Tablet", UserInterfaceIdiom::Pad, "9.3", false,
                                 InterfaceOrientation::LandscapeLeft, std::nullopt}),
    [](const testing::TestParamInfo<RotationCase>& info) { return info.param.name; });

TEST_F(ArticleScreenTest, RotationOnATabletLeavesTheFrameAlone) {
  sim_.setIdiom(platform::UserInterfaceIdiom::Pad);
  launch();
  openArticle("https://www.fjordpost.no/a");
  const platform::Rect before = topArticle()->toolbar()->frame();
  topArticle()->willRotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft, 0.3);
  EXPECT_EQ(topArticle()->toolbar()->frame(), before);
}

struct ShareCase {
  const char* name;
  platform::UserInterfaceIdiom idiom;
  std::string systemVersion;
  bool anchored;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class ShareTest : public ScreenFixture, public testing::WithParamInterface<ShareCase> {};

TEST_P(ShareTest, SharesThePageShownNow) {
  const ShareCase& c = GetParam();
  sim_.setIdiom(c.idiom);
  sim_.setSystemVersion(c.systemVersion);
  sim_.setPageTitle("https://www.fjordpost.no/a", "Første sak");
  sim_.setPageTitle("https://www.fjordpost.no/b", "Andre \"sak\"");
  launch();
  const int n = openArticle("https://www.fjordpost.no/a");
  tap(n, "https://www.fjordpost.no/b");
  const std::size_t start = mark();
  press(n, ReaderButton::Share);
  const std::string article = std::to_string(n);
  EXPECT_EQ(since(start),
            (std::vector<std::string>{"script " + article + " page \"window.location.href\"",
                                      "script " + article + " page \"document.title\"",
                                      "share " + article + " " + q("Andre \"sak\"") +
                                          " \"https://www.fjordpost.no/b\" " +
                                          (c.anchored ? "anchored" : "plain")}));

  const auto& items = sim_.shareSheet().lastItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(std::get<std::string>(items[0]), "Andre \"sak\"");
  EXPECT_EQ(std::get<platform::Url>(items[1]).absoluteString(), "https://www.fjordpost.no/b");
  const auto& popover = sim_.shareSheet().lastPopover();
  ASSERT_EQ(popover.has_value(), c.anchored);
  if (popover) {
    EXPECT_EQ(popover->barButtonItem, topArticle()->shareBarButton());
    EXPECT_EQ(popover->sourceView, &topArticle()->view());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Article, ShareTest,
    testing::Values(ShareCase{"Phone", UserInterfaceIdiom::Phone, "9.3", false},
                    ShareCase{"PhoneOn7_1", UserInterfaceIdiom::Phone, "7.1", false},
                    ShareCase{"TabletOn8_0_0", UserInterfaceIdiom::Pad, "8.0.0", true},
                    ShareCase{"TabletOn8", UserInterfaceIdiom::Pad, "8", true},
                    ShareCase{"TabletOn9_3", UserInterfaceIdiom::Pad, "9.3", true},
                    ShareCase{"TabletOn7_1", UserInterfaceIdiom::Pad, "7.1", false},
                    ShareCase{"TabletOn7_1_2", UserInterfaceIdiom::Pad, "7.1.2", false}),
    [](const testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

TEST_F(ArticleScreenTest, AnUntitledPageIsSharedWithAnEmptyTitle) {
  const int n = launchWithArticle();
  press(n, ReaderButton::Share);
  EXPECT_TRUE(traced("share " + std::to_string(n) + " \"\" \"https://www.fjordpost.no/a\" plain"));
}

TEST_F(ArticleScreenTest, NothingIsSharedWhenThePageGivesNoAddressOrTitle) {
  for (const char* script : {"window.location.href", "document.title"}) {
    SCOPED_TRACE(script);
    platform::sim::SimPlatform fresh;
    MainStoryboard storyboard(fresh.platform());
    WindowOnlyDelegate delegate;
    fresh.setScriptGivesNoResult(script);
    fresh.start(delegate, storyboard);
    auto url = platform::Url::fromString("https://www.fjordpost.no/a");
    fresh.webView(1, platform::sim::WebViewRole::Page)->tap(*url);
    ASSERT_TRUE(fresh.settle());
    const std::size_t start = fresh.trace().size();
    ASSERT_EQ(fresh.tapButton(2, ReaderButton::Share), TapOutcome::Tapped);
    for (const std::string& line : fresh.trace().since(start)) {
      EXPECT_FALSE(line.starts_with("share")) << line;
    }
  }
}

}  // namespace
}  // namespace fjordpost
