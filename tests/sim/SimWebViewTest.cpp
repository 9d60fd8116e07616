// The simulated web view: the order of a navigation's steps, its history,
// the addresses it commits, its scripts and its lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/CommittedAddress.h"
#include "platform/sim/SimPlatform.h"
#include "platform/trace/TraceFormat.h"

namespace platform::sim {
namespace {

Url url(const std::string& text) { return *Url::fromString(text); }

UrlRequest request(const std::string& text, bool appHeader = false) {
  UrlRequest r(url(text));
  if (appHeader) {
    r.setValue("true", "fjordpost_mobile_app");
  }
  return r;
}

// Records what the view tells it, with what the view showed at that moment.
class RecordingDelegate : public WebViewDelegate {
 public:
  std::function<bool(const UrlRequest&, NavigationType)> policy =
      [](const UrlRequest&, NavigationType) { return true; };
  std::vector<std::string> events;
  std::vector<NavigationAction> actions;

  bool shouldStartLoadWithRequest(WebView& /*view*/, const UrlRequest& request,
                                  const NavigationAction& action) override {
    actions.push_back(action);
    events.push_back("ask " + platform::trace::navigationTypeWord(action.type) + " " +
                     request.url().absoluteString());
    return policy(request, action.type);
  }
  void webViewDidStartLoad(WebView& view) override {
    events.push_back(std::string("start back=") + (view.canGoBack() ? "yes" : "no") +
                     " request=" + view.request()->url().absoluteString());
  }
  void webViewDidFinishLoad(WebView& view) override {
    events.push_back("finish request=" + view.request()->url().absoluteString());
    if (onFinish) {
      onFinish();
    }
  }
  std::function<void()> onFinish;
  void didFailLoadWithError(WebView& view, const Error& error) override {
    events.push_back("fail " + error.domain +
                     " loading=" + (static_cast<SimWebView&>(view).isLoading() ? "yes" : "no"));
  }
};

class SimWebViewTest : public testing::Test {
 protected:
  SimWebViewTest() : scene(sim.platform().storyboard.instantiateScene("Home")) {
    page = static_cast<SimWebView*>(scene.wv.get());
    menu = static_cast<SimWebView*>(scene.wvm.get());
    page->setDelegate(&delegate);
    sim.trace().clear();
  }
  ~SimWebViewTest() override {
    if (page != nullptr) {
      page->setDelegate(nullptr);
    }
  }

  void load(const std::string& address, bool appHeader = false) {
    page->loadRequest(request(address, appHeader));
    sim.settle();
  }
  std::vector<std::string> lines() { return sim.trace().lines(); }

  SimPlatform sim;
  SceneViews scene;
  SimWebView* page = nullptr;
  SimWebView* menu = nullptr;
  RecordingDelegate delegate;
};

TEST_F(SimWebViewTest, LoadRequestWaitsForTheRunLoopThenAsksStartsCommitsAndFinishes) {
  page->loadRequest(request("http://www.fjordpost.no", true));
  EXPECT_TRUE(delegate.events.empty()) << "nothing is asked before the run loop runs";
  EXPECT_EQ(lines(),
            std::vector<std::string>{"load 1 page \"http://www.fjordpost.no\" app-header"});

  sim.settle();
  EXPECT_EQ(delegate.events,
            (std::vector<std::string>{"ask other http://www.fjordpost.no",
                                      "start back=no request=http://www.fjordpost.no",
                                      "finish request=http://www.fjordpost.no/"}));
  EXPECT_EQ(lines(), (std::vector<std::string>{"load 1 page \"http://www.fjordpost.no\" app-header",
                                               "ask 1 page other \"http://www.fjordpost.no\" allow",
                                               "start 1 page \"http://www.fjordpost.no\"",
                                               "finish 1 page \"http://www.fjordpost.no\""}));
  // Committed as an engine does it; the header stays with the page.
  EXPECT_EQ(page->currentAddress(), "http://www.fjordpost.no/");
  EXPECT_EQ(page->request()->valueForHTTPHeaderField("fjordpost_mobile_app"), "true");
}

TEST_F(SimWebViewTest, ReloadAsksAboutTheCommittedAddressAndKeepsTheHistory) {
  load("http://www.fjordpost.no");
  load("https://www.fjordpost.no/a");
  page->reload();
  sim.settle();
  EXPECT_EQ(delegate.events.back(), "finish request=https://www.fjordpost.no/a");
  EXPECT_EQ(delegate.events[delegate.events.size() - 3], "ask reload https://www.fjordpost.no/a");
  EXPECT_EQ(page->history().size(), 2u);
  EXPECT_EQ(page->historyIndex(), 1u);

  page->goBack();
  delegate.events.clear();
  page->reload();
  sim.settle();
  EXPECT_EQ(delegate.events.front(), "ask backforward http://www.fjordpost.no/");
  EXPECT_EQ(delegate.events[3], "ask reload http://www.fjordpost.no/");
}

TEST_F(SimWebViewTest, HistoryStepsMoveAndStartHooksSeeTheHistoryBeforeTheStep) {
  load("https://fp.no/1");
  load("https://fp.no/2");
  load("https://fp.no/3");
  ASSERT_TRUE(page->canGoBack());
  ASSERT_FALSE(page->canGoForward());

  delegate.events.clear();
  page->goBack();
  sim.settle();
  EXPECT_EQ(delegate.events[0], "ask backforward https://fp.no/2");
  EXPECT_EQ(delegate.events[1], "start back=yes request=https://fp.no/2");
  EXPECT_EQ(page->currentAddress(), "https://fp.no/2");
  EXPECT_TRUE(page->canGoForward());

  page->goBack();
  sim.settle();
  EXPECT_FALSE(page->canGoBack());
  page->goForward();
  sim.settle();
  EXPECT_EQ(page->currentAddress(), "https://fp.no/2");

  // A new page drops the forward history.
  load("https://fp.no/x");
  EXPECT_FALSE(page->canGoForward());
  EXPECT_EQ(page->history().size(), 3u);
  EXPECT_EQ(page->history()[1].url().absoluteString(), "https://fp.no/2");
}

TEST_F(SimWebViewTest, HistoryStepsWithoutHistoryDoNothing) {
  load("https://fp.no/1");
  delegate.events.clear();
  sim.trace().clear();
  page->goBack();
  page->goForward();
  sim.settle();
  EXPECT_TRUE(delegate.events.empty());
  EXPECT_TRUE(lines().empty());
}

TEST_F(SimWebViewTest, ADeniedNavigationNeitherStartsNorCommits) {
  delegate.policy = [](const UrlRequest&, NavigationType) { return false; };
  page->tap(url("https://elsewhere.example/"));
  EXPECT_EQ(lines(),
            std::vector<std::string>{"ask 1 page link \"https://elsewhere.example/\" deny"});
  EXPECT_FALSE(page->currentAddress().has_value());
  EXPECT_FALSE(page->isLoading());
}

TEST_F(SimWebViewTest, TapsReachTheDelegateExactlyAsWrittenWithTheirType) {
  page->tap(url("HTTP://WWW.FJORDPOST.NO"), NavigationType::FormSubmitted);
  page->tap(url("https://fp.no/a"), static_cast<NavigationType>(9));
  EXPECT_EQ(delegate.events[0], "ask form HTTP://WWW.FJORDPOST.NO");
  EXPECT_EQ(delegate.events[3], "ask 9 https://fp.no/a");
  EXPECT_EQ(page->history()[0].url().absoluteString(), "http://www.fjordpost.no/");
}

TEST_F(SimWebViewTest, AsksWithWhatItKnowsOfTheNavigation) {
  load("https://fp.no/1");
  page->tap(url("https://fp.no/2"));
  page->tap(url("https://fp.no/3"), NavigationType::LinkClicked, TapBy::Script);
  menu->setDelegate(&delegate);
  menu->tap(url("https://fp.no/4"), NavigationType::FormSubmitted);
  page->tap(url("https://fp.no/5"));
  menu->setDelegate(nullptr);
  ASSERT_EQ(delegate.actions.size(), 5u);
  const NavigationAction& own = delegate.actions[0];
  EXPECT_EQ(own.type, NavigationType::Other);
  EXPECT_FALSE(own.userGesture);
  EXPECT_EQ(own.press, 0u) << "no press of the reader's yet";
  const NavigationAction& tapped = delegate.actions[1];
  EXPECT_TRUE(tapped.userGesture);
  EXPECT_EQ(tapped.frame, NavigationFrame::Main);
  EXPECT_GT(tapped.press, 0u);
  // A script's click comes after the press it did not make.
  const NavigationAction& scripted = delegate.actions[2];
  EXPECT_EQ(scripted.type, NavigationType::LinkClicked);
  EXPECT_FALSE(scripted.userGesture);
  EXPECT_EQ(scripted.press, tapped.press);
  // Presses are numbered across the views, each higher than the last.
  EXPECT_GT(delegate.actions[3].press, tapped.press);
  EXPECT_GT(delegate.actions[4].press, delegate.actions[3].press);
  for (const NavigationAction& action : delegate.actions) {
    EXPECT_FALSE(action.redirect);
    EXPECT_FALSE(action.newWindow);
  }
}

// An allowed navigation to an address no web view shows loads nothing: the
// page shown stays, with no start.
struct SchemeCase {
  const char* name;
  std::string address;
  bool loads;
};

void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.name; }

class SimWebViewSchemeTest : public SimWebViewTest,
                             public testing::WithParamInterface<SchemeCase> {};

TEST_P(SimWebViewSchemeTest, LoadsOnlyWhatAWebViewShows) {
  const SchemeCase& c = GetParam();
  load("https://fp.no/1");
  sim.trace().clear();
  page->tap(url(c.address), NavigationType::Other, TapBy::Script);
  sim.settle();
  const std::vector<std::string> asked = {"ask 1 page other \"" + c.address + "\" allow"};
  if (c.loads) {
    EXPECT_EQ(lines().at(1), "start 1 page \"" + c.address + "\"");
    EXPECT_NE(page->currentAddress(), "https://fp.no/1");
  } else {
    EXPECT_EQ(lines(), asked);
    EXPECT_EQ(page->currentAddress(), "https://fp.no/1");
  }
}

INSTANTIATE_TEST_SUITE_P(SimWebView, SimWebViewSchemeTest,
                         testing::Values(SchemeCase{"Mail", "mailto:tips@fjordpost.no", false},
                                         SchemeCase{"Phone", "tel:+4712345678", false},
                                         SchemeCase{"CapitalMessage", "SMS:12345", false},
                                         SchemeCase{"OtherProgram", "x-custom:do-something", false},
                                         SchemeCase{"File", "file:///etc/passwd", false},
                                         SchemeCase{"Blank", "about:blank", true},
                                         SchemeCase{"Data", "data:text/html,hei", true},
                                         SchemeCase{"CapitalWeb", "HTTPS://fp.no/2", true}),
                         [](const testing::TestParamInfo<SchemeCase>& info) {
                           return info.param.name;
                         });

// A tap with a type the engine makes itself moves as the engine's own
// navigation would; every other tap, and one the history cannot make, is a
// new page.
struct TapMoveCase {
  const char* name;
  std::vector<std::string> loads;  // then one step back
  std::string address;
  NavigationType type;
  std::string asked;  // the address the delegate is asked about
  std::size_t index;
  std::size_t size;
};

void PrintTo(const TapMoveCase& c, std::ostream* os) { *os << c.name; }

class SimWebViewTapMoveTest : public SimWebViewTest,
                              public testing::WithParamInterface<TapMoveCase> {};

TEST_P(SimWebViewTapMoveTest, MovesAsTheEngineWould) {
  const TapMoveCase& c = GetParam();
  for (const std::string& address : c.loads) {
    load(address);
  }
  page->goBack();
  sim.settle();
  delegate.events.clear();
  page->tap(url(c.address), c.type);
  ASSERT_FALSE(delegate.events.empty());
  EXPECT_EQ(delegate.events.front(),
            "ask " + platform::trace::navigationTypeWord(c.type) + " " + c.asked);
  EXPECT_EQ(page->historyIndex(), c.index);
  EXPECT_EQ(page->history().size(), c.size);
  EXPECT_EQ(page->currentAddress(), platform::committedAddress(c.address));
}

constexpr auto backForward = NavigationType::BackForward;
constexpr auto reload = NavigationType::Reload;
const std::vector<std::string> threePages = {"https://fp.no/1", "https://fp.no/2",
                                             "https://fp.no/3"};

INSTANTIATE_TEST_SUITE_P(
    SimWebView, SimWebViewTapMoveTest,
    testing::Values(TapMoveCase{"BackForwardStepsBack", threePages, "https://fp.no/1", backForward,
                                "https://fp.no/1", 0, 3},
                    TapMoveCase{"BackForwardStepsForwardKeepingTheHistory", threePages,
                                "https://fp.no/3", backForward, "https://fp.no/3", 2, 3},
                    TapMoveCase{"BackForwardGoesToTheNearestEntry",
                                {"https://fp.no/1", "https://fp.no/2", "https://fp.no/1",
                                 "https://fp.no/3", "https://fp.no/4"},
                                "https://fp.no/1",
                                backForward,
                                "https://fp.no/1",
                                2,
                                5},
                    TapMoveCase{"BackForwardReadsTheAddressAsCommitted", threePages,
                                "HTTPS://FP.NO/1", backForward, "https://fp.no/1", 0, 3},
                    TapMoveCase{"BackForwardElsewhereIsANewPage", threePages, "https://fp.no/9",
                                backForward, "https://fp.no/9", 2, 3},
                    TapMoveCase{"ReloadStaysOnThePageShown", threePages, "https://fp.no/2", reload,
                                "https://fp.no/2", 1, 3},
                    TapMoveCase{"ResubmitStaysOnThePageShown", threePages, "HTTPS://FP.NO/2",
                                NavigationType::FormResubmitted, "https://fp.no/2", 1, 3},
                    TapMoveCase{"ReloadOfAnotherPageIsANewPage", threePages, "https://fp.no/1",
                                reload, "https://fp.no/1", 2, 3},
                    TapMoveCase{"LinkToAPageOfTheHistoryIsANewPage", threePages, "https://fp.no/1",
                                NavigationType::LinkClicked, "https://fp.no/1", 2, 3}),
    [](const testing::TestParamInfo<TapMoveCase>& info) { return info.param.name; });

TEST_F(SimWebViewTest, ManualLoadsWaitAndANewNavigationCancelsWithoutAFinish) {
  sim.setLoadMode(LoadMode::Manual);
  load("https://fp.no/slow");
  EXPECT_TRUE(page->isLoading());
  EXPECT_FALSE(page->currentAddress().has_value()) << "nothing commits before the page comes";

  page->tap(url("https://fp.no/next"));
  EXPECT_EQ(lines().back(), "start 1 page \"https://fp.no/next\"");
  EXPECT_EQ(page->request()->url().absoluteString(), "https://fp.no/next");

  EXPECT_EQ(delegate.events.back(), "start back=no request=https://fp.no/next")
      << "the replaced load neither finished nor failed";

  EXPECT_TRUE(page->failLoad());
  EXPECT_EQ(lines().back(), "fail 1 page \"https://fp.no/next\"");
  EXPECT_EQ(delegate.events.back(), "fail network loading=no")
      << "the failure hook runs once the load is over";
  EXPECT_FALSE(page->finishLoad()) << "nothing left to finish";
  EXPECT_FALSE(page->failLoad()) << "nor to fail";
  for (const std::string& event : delegate.events) {
    EXPECT_NE(event.rfind("finish", 0), 0u) << "no finish hook ran: " << event;
  }
  EXPECT_EQ(std::count(delegate.events.begin(), delegate.events.end(), "fail network loading=no"),
            1);
  EXPECT_TRUE(page->history().empty()) << "neither the replaced load nor the failed one committed";
}

// What an engine keeps of a load that fails before any of the page came:
// nothing. The page shown, its address and its history stay; the same
// load finished commits at its finish, before the finish hook runs.
TEST_F(SimWebViewTest, AFailedLoadCommitsNothingAndAFinishedOneCommitsBeforeItsHook) {
  load("https://fp.no/1");
  sim.setLoadMode(LoadMode::Manual);
  page->tap(url("https://fp.no/2"));
  EXPECT_EQ(page->currentAddress(), "https://fp.no/1") << "still the page shown while it loads";
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("window.location.href"),
            "https://fp.no/1");
  ASSERT_TRUE(page->failLoad());
  EXPECT_EQ(page->currentAddress(), "https://fp.no/1");
  EXPECT_EQ(page->history().size(), 1u);
  EXPECT_FALSE(page->canGoBack()) << "the failed address is no step";

  page->tap(url("https://fp.no/3"));
  bool finishSawBack = false;
  delegate.onFinish = [&] { finishSawBack = page->canGoBack(); };
  ASSERT_TRUE(page->finishLoad());
  EXPECT_EQ(delegate.events.back(), "finish request=https://fp.no/3");
  EXPECT_TRUE(finishSawBack) << "the finish hook sees the page in place";
  EXPECT_EQ(page->currentAddress(), "https://fp.no/3");
  EXPECT_EQ(page->history().size(), 2u);
}

TEST_F(SimWebViewTest, RequestIsTheOneBeingLoadedDuringALoad) {
  load("https://fp.no/1");
  std::string seen;
  delegate.policy = [&](const UrlRequest&, NavigationType) {
    seen = page->request()->url().absoluteString();
    return true;
  };
  load("HTTPS://FP.NO");
  EXPECT_EQ(seen, "https://fp.no/1") << "while asked, the page shown";
  EXPECT_EQ(delegate.events[delegate.events.size() - 2], "start back=no request=HTTPS://FP.NO");
  EXPECT_EQ(page->request()->url().absoluteString(), "https://fp.no/");
}

TEST_F(SimWebViewTest, AQueuedNavigationOfAViewThatIsGoneLoadsNothing) {
  page->loadRequest(request("https://fp.no/1"));
  page->setDelegate(nullptr);
  scene.wv.reset();
  page = nullptr;
  EXPECT_TRUE(sim.settle());
  EXPECT_TRUE(delegate.events.empty());
  EXPECT_EQ(lines().size(), 1u);
}

TEST_F(SimWebViewTest, ScriptsReadThePageTheViewShows) {
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("window.location.href"), "");
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("document.title"), "");

  sim.setPageTitle("https://www.fjordpost.no/sak/1", "Storm i fjorden");
  load("HTTPS://www.fjordpost.no/sak/1");
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("window.location.href"),
            "https://www.fjordpost.no/sak/1");
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("document.title"), "Storm i fjorden");
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("1 + 1"), "");
  EXPECT_EQ(lines().back(), "script 1 page \"1 + 1\"");

  sim.setScriptGivesNoResult("document.title");
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("document.title"), std::nullopt);
}

TEST_F(SimWebViewTest, UserAgentIsSettledAtTheFirstNavigation) {
  Toolkit& toolkit = sim.platform().toolkit;
  const std::string appAgent = "Mozilla/5.0 (Journey) _app_";
  auto probe = toolkit.makeWebView();
  EXPECT_EQ(probe->stringByEvaluatingJavaScriptFromString("navigator.userAgent"),
            "Mozilla/5.0 (Journey)");
  // The layout's views exist before the launch registers the app's agent;
  // one that already went to the network keeps the agent it started with.
  load("https://www.fjordpost.no/");
  sim.trace().clear();
  sim.platform().defaults.registerDefaults({{"UserAgent", appAgent}});
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString("navigator.userAgent"),
            "Mozilla/5.0 (Journey)");
  EXPECT_EQ(probe->stringByEvaluatingJavaScriptFromString("navigator.userAgent"), appAgent);
  EXPECT_EQ(toolkit.makeWebView()->stringByEvaluatingJavaScriptFromString("navigator.userAgent"),
            appAgent);
  menu->loadRequest(request("https://www.fjordpost.no/meny", false));
  sim.settle();
  EXPECT_EQ(menu->stringByEvaluatingJavaScriptFromString("navigator.userAgent"), appAgent);
  sim.platform().defaults.registerDefaults({{"UserAgent", "changed"}});
  EXPECT_EQ(menu->stringByEvaluatingJavaScriptFromString("navigator.userAgent"), appAgent);
}

TEST_F(SimWebViewTest, LocalStorageIsSharedByOriginAcrossViews) {
  const std::string set = "window.localStorage.setItem(\"fpApp\", \"ABC\");";
  const std::string get = "window.localStorage.getItem(\"fpApp\")";
  // No page yet: nothing is kept.
  page->stringByEvaluatingJavaScriptFromString(set);
  EXPECT_TRUE(sim.world().localStorage.empty());

  load("https://www.fjordpost.no/a");
  page->stringByEvaluatingJavaScriptFromString(set);
  menu->setDelegate(&delegate);
  menu->loadRequest(request("https://WWW.fjordpost.no/b"));
  sim.settle();
  EXPECT_EQ(menu->stringByEvaluatingJavaScriptFromString(get), "ABC");

  menu->loadRequest(request("http://www.fjordpost.no/b"));
  sim.settle();
  EXPECT_EQ(menu->stringByEvaluatingJavaScriptFromString(get), "") << "another origin";

  page->stringByEvaluatingJavaScriptFromString("window.localStorage.removeItem(\"fpApp\");");
  EXPECT_EQ(page->stringByEvaluatingJavaScriptFromString(get), "");
  menu->setDelegate(nullptr);
}

TEST_F(SimWebViewTest, TheMenuViewStartsHiddenAndWritesOnlyChanges) {
  EXPECT_TRUE(menu->isHidden());
  EXPECT_FALSE(page->isHidden());
  menu->setHidden(true);
  menu->setHidden(false);
  menu->setHidden(false);
  menu->setHidden(true);
  page->setHidden(true);
  EXPECT_EQ(lines(), (std::vector<std::string>{"menu 1 open", "menu 1 closed"}));
}

}  // namespace
}  // namespace platform::sim
