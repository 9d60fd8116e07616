// A flood of pushes on the real shell: the demo's local backend publishes
// thousands of messages at once on the app's ntfy stream, as a runaway or
// hostile sender would. The app must merge what the reader cannot read: one
// alert waiting, no article screen before one is chosen, one desktop
// notification per channel, and a Quit that ends the app.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);
constexpr int kFlood = 3000;
// The n-th message names the n-th article.
const std::string kForm =
    R"({"aps": {"alert": "Sak {n}"}, "url": "https://)" + kHost + R"(/nyheter/sak-{n}"})";
const std::string kLast = std::to_string(kFlood);

std::string flood() { return "flood " + std::to_string(kFlood) + " " + kForm + "\n"; }

// The alert's focus goes back to the window only where a window manager
// gives it back.
bool haveOpenbox() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }

class PushFloodTest : public ScenarioTest {};

TEST_F(PushFloodTest, InUseTheReaderIsAskedForTheNewestAndOnlyTheChosenArticleGetsAScreen) {
  if (!haveOpenbox()) {
    GTEST_SKIP() << "openbox is not installed (scripts/install-deps)";
  }
  // The alert takes the focus, so what follows it waits for the window's
  // return; the last push comes once the alert is up, after the flood.
  const std::string last =
      R"({"aps": {"alert": "Siste"}, "url": "https://)" + kHost + R"(/nyheter/siste"})";
  Outcome outcome =
      play({.tourSteps = "wait finish 1 page\nwait-state active\n" + flood() +
                         "wait alert \"Fjordpost\"\nwait-state inactive\npublish " + last +
                         "\nalert Lukk\nwait alert \"Fjordpost\" \"Siste\"\n"
                         "alert Les mer\nwait finish 2 page\nquit\n",
            .windowManager = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const auto asked = outcome.find("alert \"Fjordpost\" \"Siste\"");
  ASSERT_TRUE(asked);
  // Nothing but the chosen article was made, and it came after the choice.
  const auto screens = outcome.linesStarting("screen ");
  ASSERT_EQ(screens.size(), 2u) << screens.back();
  EXPECT_GT(*outcome.find("screen 2 article"), *asked);
  EXPECT_TRUE(outcome.traced("load 2 page \"https://" + kHost + "/nyheter/siste\" app-header"));
  // Merged: a few alerts took one another's place, not one per message.
  EXPECT_LT(outcome.linesStarting("alert ").size(), 100u);
}

TEST_F(PushFloodTest, AwayTheChannelKeepsOneDesktopNotificationShowingTheNewest) {
  Outcome outcome = play(
      {.tourSteps = "wait finish 1 page\nreceiver on\nclose\nwait receiver on\n" + flood() +
                    "wait notification \"push-sequence-newsUpdates\" \"Sak " + kLast + "\"\nquit\n",
       .notificationServer = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  std::set<std::string> names;
  const auto posted = outcome.linesStarting("notification ");
  for (const std::string& line : posted) {
    names.insert(line.substr(0, line.find("\" \"")));
  }
  EXPECT_EQ(names.size(), 1u) << "each message raised a notification of its own";
  EXPECT_LT(posted.size(), 100u);
}

TEST_F(PushFloodTest, QuitEndsTheAppWhileTheStreamStillFloods) {
  Outcome outcome = play({.tourSteps = "wait finish 1 page\nwait-state active\nflood 20000 " +
                                       kForm + "\nwait alert \"Fjordpost\"\nquit\n"});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("audience closed")) << "the termination ran its course";
}

}  // namespace
}  // namespace fjordpost::gtktest
