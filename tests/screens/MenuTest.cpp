#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ViewController.h"
#include "tests/screens/ScreenFixture.h"

namespace fjordpost {
namespace {

using platform::sim::NetworkState;
using platform::sim::ReaderButton;

using MenuTest = ScreenFixture;

std::string titleOf(const ViewController& screen) {
  return screen.menuButton()->title(platform::ControlState::Normal).value_or("");
}

TEST_F(MenuTest, EitherButtonTogglesTheMenu) {
  launch();
  const struct Step {
    ReaderButton button;
    const char* line;
    bool open;
    const char* title;
  } steps[] = {
      {ReaderButton::Menu, "menu 1 open", true, "LUKK"},
      {ReaderButton::Menu, "menu 1 closed", false, "MENY"},
      {ReaderButton::Burger, "menu 1 open", true, "LUKK"},
      {ReaderButton::Menu, "menu 1 closed", false, "MENY"},
      {ReaderButton::Menu, "menu 1 open", true, "LUKK"},
      {ReaderButton::Burger, "menu 1 closed", false, "MENY"},
  };
  for (const Step& step : steps) {
    const std::size_t start = mark();
    press(1, step.button);
    EXPECT_EQ(since(start), std::vector<std::string>{step.line});
    EXPECT_EQ(home().menuActive(), step.open);
    EXPECT_EQ(menu(1).isHidden(), !step.open);
    EXPECT_EQ(titleOf(home()), step.title);
  }
}

TEST_F(MenuTest, ClosingAClosedMenuChangesNothingTheReaderSees) {
  launch();
  const std::size_t start = mark();
  home().menuHide();
  home().menuHide();
  EXPECT_TRUE(since(start).empty());
  EXPECT_FALSE(home().menuActive());
  EXPECT_EQ(titleOf(home()), "MENY");
}

TEST_F(MenuTest, WithoutMenuButtonsOnlyTheStateAndTheViewChange) {
  // Set up offline before 8.0: the alert closes and the screen stays, with
  // no menu buttons.
  sim_.setSystemVersion("7.1");
  sim_.setNetwork(NetworkState::Offline);
  launch();
  ASSERT_TRUE(sim_.chooseAlertButton("Ok"));
  ASSERT_EQ(home().menuButton(), nullptr);

  const std::size_t start = mark();
  home().menuShow();
  EXPECT_TRUE(home().menuActive());
  home().menuHide();
  EXPECT_FALSE(home().menuActive());
  EXPECT_EQ(since(start), (std::vector<std::string>{"menu 1 open", "menu 1 closed"}));
}

TEST_F(MenuTest, ItsPageIsRequestedOnceAndNeverAgain) {
  launch();
  press(1, ReaderButton::Menu);
  press(1, ReaderButton::Menu);
  press(1, ReaderButton::Logo);
  ASSERT_TRUE(sim_.pullToRefresh(1));
  settle();
  EXPECT_EQ(linesSince(0, "load 1 menu").size(), 1u);
}

}  // namespace
}  // namespace fjordpost
