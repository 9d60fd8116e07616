// The simulated navigation stack: when screens appear, the push and pop
// lines, and when popped screens are destroyed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/AnalyticsTracker.h"
#include "platform/sim/SimNavigationStack.h"
#include "platform/sim/SimPlatform.h"

namespace platform::sim {
namespace {

// A screen that notes its life in a shared log, and pops to the root when
// its page asks about any address.
class TestScreen : public ViewController, public WebViewDelegate {
 public:
  TestScreen(SimPlatform& sim, std::vector<std::string>& log, const char* scene)
      : sim_(sim), views_(sim.platform().storyboard.instantiateScene(scene)), log_(log) {
    number_ = std::to_string(*SimNavigationStack::screenOf(*this));
    views_.wv->setDelegate(this);
  }
  ~TestScreen() override {
    views_.wv->setDelegate(nullptr);
    log_.push_back(number_ + " gone");
  }

  void viewDidLoad() override { log_.push_back(number_ + " load"); }
  void viewWillAppear(bool) override { log_.push_back(number_ + " will"); }
  void viewDidAppear(bool) override {
    log_.push_back(number_ + " did");
    sim_.platform().analytics.defaultTracker()->sendScreenView("S" + number_);
  }
  void didReceiveMemoryWarning() override { log_.push_back(number_ + " memory"); }
  void willRotateToInterfaceOrientation(InterfaceOrientation, double) override {}
  View& view() override { return *views_.view; }
  NavigationItem& navigationItem() override { return *views_.navigationItem; }

  bool shouldStartLoadWithRequest(WebView&, const UrlRequest&, const NavigationAction&) override {
    navigationController()->popToRootViewControllerAnimated(true);
    log_.push_back(number_ + " asked");
    return false;
  }
  void webViewDidStartLoad(WebView&) override {}
  void webViewDidFinishLoad(WebView&) override {}
  void didFailLoadWithError(WebView&, const Error&) override {}

  WebView& page() { return *views_.wv; }

 private:
  SimPlatform& sim_;
  SceneViews views_;
  std::vector<std::string>& log_;
  std::string number_;
};

class SimNavigationStackTest : public testing::Test {
 protected:
  SimNavigationStackTest() : window(sim.platform().storyboard.instantiateWindow()) {
    sim.platform().analytics.trackerWithTrackingId("UA-1");
  }
  ~SimNavigationStackTest() override {
    window.reset();
    sim.settle();
  }
  NavigationStack& stack() { return window->rootViewController(); }
  std::unique_ptr<TestScreen> screen(const char* scene = "Article") {
    return std::make_unique<TestScreen>(sim, log, scene);
  }
  std::vector<std::string> linesFrom(std::size_t index) { return sim.trace().since(index); }

  SimPlatform sim;
  std::vector<std::string> log;
  std::unique_ptr<Window> window;
};

TEST_F(SimNavigationStackTest, ScreensAppearOnlyOnceTheWindowIsShown) {
  stack().setRootViewController(screen("Home"));
  stack().pushViewController(screen(), true);
  EXPECT_TRUE(log.empty()) << "no screen appears before the window shows";
  EXPECT_TRUE(sim.trace().contains("push 2"));

  window->makeKeyAndVisible();
  EXPECT_EQ(log, (std::vector<std::string>{"2 load", "2 will", "2 did"}))
      << "only the top screen appears; the root's view stays unloaded";
  EXPECT_EQ(sim.trace().lines().back(), "screenview 2 \"S2\"");
  EXPECT_EQ(sim.topScreen(), 2);
}

TEST_F(SimNavigationStackTest, PopToRootLeavesTopFirstAndTheRootAppearsAgain) {
  stack().setRootViewController(screen("Home"));
  window->makeKeyAndVisible();
  stack().pushViewController(screen(), true);
  stack().pushViewController(screen(), true);
  log.clear();
  const std::size_t mark = sim.trace().size();

  stack().popToRootViewControllerAnimated(true);
  EXPECT_EQ(linesFrom(mark), (std::vector<std::string>{"pop 3", "pop 2", "screenview 1 \"S1\""}));
  EXPECT_EQ(log, (std::vector<std::string>{"1 will", "1 did"}))
      << "the root's view loads once; popped screens live until the run loop turns";
  EXPECT_EQ(stack().count(), 1u);

  sim.settle();
  EXPECT_EQ(log, (std::vector<std::string>{"1 will", "1 did", "3 gone", "2 gone"}));
}

TEST_F(SimNavigationStackTest, AScreenThatPopsItselfFromItsOwnCallbackDiesAfterIt) {
  stack().setRootViewController(screen("Home"));
  window->makeKeyAndVisible();
  auto article = screen();
  WebView& page = article->page();
  stack().pushViewController(std::move(article), true);
  log.clear();

  static_cast<SimWebView&>(page).tap(*Url::fromString("https://www.fjordpost.no/"));
  EXPECT_EQ(log, (std::vector<std::string>{"1 will", "1 did", "2 asked"}));
  EXPECT_TRUE(sim.trace().contains("ask 2 page link \"https://www.fjordpost.no/\" deny"));
  sim.settle();
  EXPECT_EQ(log.back(), "2 gone");
}

TEST_F(SimNavigationStackTest, TheBarsBackButtonPopsOneScreen) {
  stack().setRootViewController(screen("Home"));
  window->makeKeyAndVisible();
  EXPECT_FALSE(sim.navigateBack()) << "nothing above the root";
  stack().pushViewController(screen(), true);
  stack().pushViewController(screen(), true);
  log.clear();
  EXPECT_TRUE(sim.navigateBack());
  EXPECT_EQ(sim.topScreen(), 2);
  EXPECT_EQ(log, (std::vector<std::string>{"2 will", "2 did"}));
  EXPECT_TRUE(sim.trace().contains("pop 3"));
}

TEST_F(SimNavigationStackTest, MemoryWarningsReachEveryScreenOnTheStack) {
  stack().setRootViewController(screen("Home"));
  window->makeKeyAndVisible();
  stack().pushViewController(screen(), true);
  log.clear();
  sim.memoryWarning();
  EXPECT_EQ(log, (std::vector<std::string>{"1 memory", "2 memory"}));
}

}  // namespace
}  // namespace platform::sim
