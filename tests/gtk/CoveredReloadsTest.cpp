#include "platform/gtk/engine/CoveredReloads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace platform::gtk {
namespace {

using namespace std::chrono_literals;

class CoveredReloadsTest : public ::testing::Test {
 protected:
  CoveredReloads::Start starting(const std::string& name) {
    return [this, name] { started.push_back(name); };
  }
  // Runs what the main loop has ready, as one turn and the idle after it.
  static void settle() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
  }
  static void waitFor(std::chrono::milliseconds time) {
    auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
      g_main_context_iteration(nullptr, FALSE);
    }
  }

  std::vector<std::string> started;
  int home = 0, first = 0, second = 0;
};

// The screens hear of the return covered ones first, the one on view last,
// all in one turn: the covered reloads wait for the one on view to end.
TEST_F(CoveredReloadsTest, CoveredReloadsStartAfterTheOneOnScreenEnds) {
  CoveredReloads reloads(10s);
  reloads.requestCovered(&home, starting("home"));
  reloads.requestCovered(&first, starting("first"));
  reloads.visibleReloadStarted();
  settle();
  EXPECT_TRUE(started.empty());

  reloads.visibleLoadEnded();
  EXPECT_EQ(started, (std::vector<std::string>{"home", "first"}));
  EXPECT_FALSE(reloads.holding());
}

TEST_F(CoveredReloadsTest, WithoutAReloadOnScreenTheyStartAtTheEndOfTheTurn) {
  CoveredReloads reloads(10s);
  reloads.requestCovered(&home, starting("home"));
  EXPECT_TRUE(started.empty());
  settle();
  EXPECT_EQ(started, (std::vector<std::string>{"home"}));
}

TEST_F(CoveredReloadsTest, AReloadOnScreenThatNeverEndsHoldsThemOnlyForTheBound) {
  CoveredReloads reloads(30ms);
  reloads.visibleReloadStarted();
  reloads.requestCovered(&home, starting("home"));
  settle();
  EXPECT_TRUE(started.empty());
  waitFor(200ms);
  EXPECT_EQ(started, (std::vector<std::string>{"home"}));
}

// A screen that leaves the stack while its reload is held never reloads:
// its view is gone.
TEST_F(CoveredReloadsTest, AForgottenViewNeverStartsAndOneViewReloadsOnce) {
  CoveredReloads reloads(10s);
  reloads.visibleReloadStarted();
  reloads.requestCovered(&home, starting("home"));
  reloads.requestCovered(&first, starting("first"));
  reloads.requestCovered(&second, starting("second"));
  reloads.requestCovered(&first, starting("first again"));
  reloads.forget(&second);
  reloads.visibleLoadEnded();
  EXPECT_EQ(started, (std::vector<std::string>{"home", "first again"}));
}

TEST_F(CoveredReloadsTest, NothingStartsAfterTheHolderIsGone) {
  {
    CoveredReloads reloads(10ms);
    reloads.requestCovered(&home, starting("home"));
  }
  waitFor(50ms);
  EXPECT_TRUE(started.empty());
}

}  // namespace
}  // namespace platform::gtk
