#include "platform/gtk/engine/TurnEndLoad.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::gtk {
namespace {

class TurnEndLoadTest : public ::testing::Test {
 protected:
  TurnEndLoad::Start starting(const std::string& name) {
    return [this, name] { started.push_back(name); };
  }
  // Runs what the main loop has ready.
  static void settle() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }

  std::vector<std::string> started;
};

// The screen asks for its menu, then its page, in one turn: the page's load
// reaches the engine first, the menu's when the turn is over.
TEST_F(TurnEndLoadTest, AHeldLoadStartsWhenTheTurnEndsAfterWhatTheTurnStartedAtOnce) {
  TurnEndLoad menu;
  menu.hold(starting("menu"));
  started.push_back("page");
  EXPECT_TRUE(menu.holding());
  settle();
  EXPECT_EQ(started, (std::vector<std::string>{"page", "menu"}));
  EXPECT_FALSE(menu.holding());
  settle();
  EXPECT_EQ(started.size(), 2u) << "started once";
}

// Whatever else the view asks of the engine in the same turn comes after
// the held load, as the calls were made.
TEST_F(TurnEndLoadTest, AReleaseOrAnotherLoadStartsTheHeldOneAtOnceAndInOrder) {
  TurnEndLoad menu;
  menu.hold(starting("first"));
  menu.hold(starting("second"));
  EXPECT_EQ(started, (std::vector<std::string>{"first"}));
  menu.release();
  started.push_back("script");
  EXPECT_EQ(started, (std::vector<std::string>{"first", "second", "script"}));
  settle();
  EXPECT_EQ(started.size(), 3u) << "the turn's end finds nothing held";
  menu.release();
  EXPECT_EQ(started.size(), 3u);
}

// The earlier load's start, handed over by a new hold, holds a third: each
// starts, in the order asked, and nothing is lost.
TEST_F(TurnEndLoadTest, AStartThatHoldsWhileHandedOverByANewHoldKeepsTheOrder) {
  TurnEndLoad menu;
  menu.hold([&] {
    started.push_back("first");
    menu.hold(starting("third"));
  });
  menu.hold(starting("second"));
  EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
  settle();
  EXPECT_EQ(started, (std::vector<std::string>{"first", "second", "third"}));
}

// A screen closed in the turn that made it: its menu's load never starts.
TEST_F(TurnEndLoadTest, ALoadHeldWhenItsViewGoesNeverStarts) {
  auto menu = std::make_unique<TurnEndLoad>();
  menu->hold(starting("menu"));
  menu.reset();
  settle();
  EXPECT_TRUE(started.empty());
}

// A start that holds the next load (a page that loads again as soon as its
// load starts) holds it for the next turn, not this one.
TEST_F(TurnEndLoadTest, AStartThatHoldsAnotherLoadHoldsItForTheNextTurn) {
  TurnEndLoad menu;
  menu.hold([&] {
    started.push_back("first");
    menu.hold(starting("again"));
  });
  ASSERT_TRUE(g_main_context_iteration(nullptr, FALSE));
  EXPECT_EQ(started, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(menu.holding());
  settle();
  EXPECT_EQ(started, (std::vector<std::string>{"first", "again"}));
}

}  // namespace
}  // namespace platform::gtk
