#include "platform/gtk/desktop/LifecycleTracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::gtk {
namespace {

using Facts = LifecycleTracker::WindowFacts;
using Events = std::vector<LifecycleEvent>;

constexpr Facts kFocused{true, true};
constexpr Facts kUnfocused{true, false};
constexpr Facts kMinimised{false, false};

TEST(LifecycleTrackerTest, StartsInactiveAndBecomesActiveWhenFocused) {
  LifecycleTracker tracker;
  EXPECT_EQ(tracker.state(), ApplicationState::Inactive);
  EXPECT_EQ(tracker.update(kFocused), Events{LifecycleEvent::DidBecomeActive});
  EXPECT_EQ(tracker.state(), ApplicationState::Active);
}

TEST(LifecycleTrackerTest, ATripToTheBackgroundGoesThroughInactiveBothWays) {
  LifecycleTracker tracker;
  tracker.update(kFocused);
  EXPECT_EQ(tracker.update(kMinimised),
            (Events{LifecycleEvent::WillResignActive, LifecycleEvent::DidEnterBackground}));
  EXPECT_EQ(tracker.state(), ApplicationState::Background);
  EXPECT_EQ(tracker.update(kFocused),
            (Events{LifecycleEvent::WillEnterForeground, LifecycleEvent::DidBecomeActive}));
}

TEST(LifecycleTrackerTest, LosingFocusAloneOnlyResigns) {
  LifecycleTracker tracker;
  tracker.update(kFocused);
  EXPECT_EQ(tracker.update(kUnfocused), Events{LifecycleEvent::WillResignActive});
  EXPECT_EQ(tracker.update(kFocused), Events{LifecycleEvent::DidBecomeActive});
}

TEST(LifecycleTrackerTest, RepeatedFactsChangeNothing) {
  LifecycleTracker tracker;
  tracker.update(kFocused);
  EXPECT_TRUE(tracker.update(kFocused).empty());
  tracker.update(kMinimised);
  EXPECT_TRUE(tracker.update(kMinimised).empty());
  // A minimised window that the desktop still calls focused is background.
  EXPECT_TRUE(tracker.update(Facts{false, true}).empty());
}

TEST(LifecycleTrackerTest, HiddenBeforeEverBeingActiveEntersTheBackgroundOnly) {
  LifecycleTracker tracker;
  EXPECT_EQ(tracker.update(kMinimised), Events{LifecycleEvent::DidEnterBackground});
}

}  // namespace
}  // namespace platform::gtk
