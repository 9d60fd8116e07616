// Ten thousand article opens and closes, through every road the app has to an
// article (a link on the front page, a notification at every application
// state, a deep link), with backgrounds, long stays away and returns in
// between. Each round checks that the closed screen left nothing behind; the
// heap is measured after the first thousand opens and after the last.
#include <gtest/gtest.h>

#include <cstddef>
#include <iostream>
#include <string>

#include "app/AppDelegate.h"
#include "platform/Payload.h"
#include "platform/Url.h"
#include "platform/sim/SimNavigationStack.h"
#include "platform/sim/SimPlatform.h"
#include "screens/ArticleController.h"
#include "screens/MainStoryboard.h"
#include "tests/soak/HeapMeter.h"

namespace fjordpost::soak {
namespace {

using platform::sim::ReaderButton;
using platform::sim::WebViewRole;

constexpr int kOpens = 10'000;
constexpr int kEarlySample = 1'000;
// Far above what the simulated platform's own bookkeeping of ten thousand
// numbered screens needs, far below what keeping one closed screen per open
// would hold (a screen with its views takes kilobytes).
constexpr std::size_t kAllowedGrowthPerOpen = 256;

// The roads to an article screen.
enum class Road {
  FrontPageLink,         // the reader taps an article on the front page
  NotificationInFront,   // a push while active, then "Les mer" in the alert
  NotificationInactive,  // a push while an overlay covers the app
  NotificationAway,      // a push opened from the background
  DeepLink,              // an address handed to the app
};
constexpr int kRoads = 5;

// The ways back to the front page.
enum class Way {
  NavigationBarBack,   // the bar's back button
  ToolbarBack,         // the toolbar's back control without history
  FrontPageLink,       // a link to the main site's front page in the article
  BackThroughHistory,  // a page read in place, back in its history, then back
};
constexpr int kWays = 4;

class SoakTest : public testing::Test {
 protected:
  SoakTest() : storyboard_(sim_.platform()), delegate_(sim_.platform(), storyboard_) {}

  // A launch without options answers false.
  void SetUp() override { EXPECT_FALSE(sim_.start(delegate_, storyboard_)); }

  void settle() { ASSERT_TRUE(sim_.settle()) << "the app keeps loading without end"; }

  std::size_t stackCount() { return sim_.stack()->count(); }

  std::string articleAddress(int round) {
    return "https://www.fjordpost.no/nyheter/soak-" + std::to_string(round % 97);
  }

  platform::Payload notification(int round) {
    return platform::Payload{{"aps", {{"alert", "Sak " + std::to_string(round)}}},
                             {"url", articleAddress(round)}};
  }

  void open(Road road, int round) {
    switch (road) {
      case Road::FrontPageLink:
        sim_.webView(1, WebViewRole::Page)->tap(*platform::Url::fromString(articleAddress(round)));
        break;
      case Road::NotificationInFront:
        sim_.receiveRemoteNotification(notification(round));
        ASSERT_TRUE(sim_.chooseAlertButton("Les mer"));
        break;
      case Road::NotificationInactive:
        sim_.application().resignActive();
        sim_.receiveRemoteNotification(notification(round));
        sim_.application().becomeActive();
        break;
      case Road::NotificationAway:
        sim_.application().enterBackground();
        sim_.receiveRemoteNotification(notification(round));
        sim_.application().enterForeground();
        break;
      case Road::DeepLink:
        ASSERT_TRUE(sim_.openUrl(
            *platform::Url::fromString("no.fp.fpnosnarvei://" + articleAddress(round))));
        break;
    }
    settle();
  }

  void close(Way way, int article) {
    switch (way) {
      case Way::NavigationBarBack:
        ASSERT_TRUE(sim_.navigateBack());
        break;
      case Way::ToolbarBack:
        ASSERT_EQ(sim_.tapButton(article, ReaderButton::Back), platform::sim::TapOutcome::Tapped);
        break;
      case Way::FrontPageLink:
        sim_.webView(article, WebViewRole::Page)
            ->tap(*platform::Url::fromString("http://www.fjordpost.no/"));
        break;
      case Way::BackThroughHistory:
        sim_.webView(article, WebViewRole::Page)
            ->tap(*platform::Url::fromString("https://example.com/les-ogsa"));
        settle();
        ASSERT_EQ(sim_.tapButton(article, ReaderButton::Back), platform::sim::TapOutcome::Tapped);
        settle();
        ASSERT_EQ(stackCount(), 2u) << "back with history stays on the article";
        ASSERT_EQ(sim_.tapButton(article, ReaderButton::Back), platform::sim::TapOutcome::Tapped);
        break;
    }
    settle();
    sim_.runLoop().releasePending();
  }

  // A trip away: short ones keep the page, one past ten minutes reloads it.
  void stayAway(double seconds) {
    sim_.application().enterBackground();
    sim_.clock().advance(seconds);
    sim_.application().enterForeground();
    settle();
  }

  // Nothing of a closed screen may be left: its views and controls are gone
  // from the platform, the notification centre holds the home screen's two
  // registrations only, the home screen's web views still report to it, and
  // no alert holds a prepared screen.
  void expectOnlyHomeLeft(int closed) {
    ASSERT_EQ(stackCount(), 1u);
    if (const platform::sim::SimScreenParts* parts = sim_.world().findParts(closed)) {
      ASSERT_EQ(parts->page, nullptr) << "screen " << closed;
      ASSERT_EQ(parts->menu, nullptr) << "screen " << closed;
      ASSERT_TRUE(parts->buttons.empty()) << "screen " << closed;
      ASSERT_TRUE(parts->refreshControls.empty()) << "screen " << closed;
      ASSERT_TRUE(parts->toolbars.empty()) << "screen " << closed;
    }
    ASSERT_EQ(sim_.notificationCenter().observerCount(), 2u);
    auto* home = dynamic_cast<platform::WebViewDelegate*>(sim_.stack()->topViewController());
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(sim_.webView(1, WebViewRole::Page)->delegate(), home);
    ASSERT_EQ(sim_.webView(1, WebViewRole::Menu)->delegate(), home);
    ASSERT_EQ(sim_.alerts().count(), 0u);
    ASSERT_TRUE(sim_.runLoop().idle());
  }

  // Declared first: it outlives the storyboard and the app.
  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  AppDelegate delegate_;
};

TEST_F(SoakTest, TenThousandArticlesLeaveNothingBehind) {
  std::size_t earlyHeap = 0;
  std::size_t earlyResident = 0;
  for (int round = 0; round < kOpens; ++round) {
    const auto road = static_cast<Road>(round % kRoads);
    // Every road meets every way back in turn.
    const auto way = static_cast<Way>((round / kRoads) % kWays);

    open(road, round);
    ASSERT_EQ(stackCount(), 2u) << "round " << round;
    const int article = *sim_.topScreen();
    auto* screen = dynamic_cast<ArticleController*>(sim_.stack()->topViewController());
    ASSERT_NE(screen, nullptr) << "round " << round;
    ASSERT_EQ(screen->Url(), articleAddress(round)) << "round " << round;

    if (round % 7 == 3) {
      // The menu, opened and closed on the article.
      ASSERT_EQ(sim_.tapButton(article, ReaderButton::Menu), platform::sim::TapOutcome::Tapped);
      settle();
      ASSERT_EQ(sim_.tapButton(article, ReaderButton::Burger), platform::sim::TapOutcome::Tapped);
      settle();
    }
    if (round % 11 == 5) {
      stayAway(round % 2 == 0 ? 30 : 601);
    }
    if (round % 13 == 7) {
      // A push answered with "Lukk" drops the screen it prepared unshown.
      sim_.receiveRemoteNotification(notification(round));
      ASSERT_TRUE(sim_.chooseAlertButton("Lukk"));
      settle();
    }

    close(way, article);
    expectOnlyHomeLeft(article);
    if (round % 17 == 9) {
      stayAway(round % 3 == 0 ? 601 : 5);
      ASSERT_EQ(sim_.notificationCenter().observerCount(), 2u);
    }
    // The trace is the simulated platform's record, not the app's memory.
    sim_.trace().clear();

    if (round + 1 == kEarlySample) {
      earlyHeap = HeapMeter::liveHeapBytes();
      earlyResident = HeapMeter::residentBytes();
    }
  }
  const std::size_t lateHeap = HeapMeter::liveHeapBytes();
  const std::size_t lateResident = HeapMeter::residentBytes();
  const long long growth = static_cast<long long>(lateHeap) - static_cast<long long>(earlyHeap);
  std::cout << "soak: live heap " << earlyHeap << " bytes after " << kEarlySample << " opens, "
            << lateHeap << " bytes after " << kOpens << " opens (growth " << growth << " bytes, "
            << growth / (kOpens - kEarlySample) << " per open); resident " << earlyResident
            << " -> " << lateResident << " bytes\n";
  RecordProperty("heap_after_1000", std::to_string(earlyHeap));
  RecordProperty("heap_after_10000", std::to_string(lateHeap));
  EXPECT_LT(growth, static_cast<long long>(kAllowedGrowthPerOpen * (kOpens - kEarlySample)))
      << "the heap grows with every article opened";
}

}  // namespace
}  // namespace fjordpost::soak
