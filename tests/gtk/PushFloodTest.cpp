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
// What the newsroom publishes once the flood is out.
const std::string kLastMessage =
    R"({"aps": {"alert": "Siste"}, "url": "https://)" + kHost + R"(/nyheter/siste"})";

std::string flood() { return "flood " + std::to_string(kFlood) + " " + kForm + "\n"; }

// The alert's focus goes back to the window only where a window manager
// gives it back.
bool haveOpenbox() { return std::system("command -v openbox >/dev/null 2>&1") == 0; }

class PushFloodTest : public ScenarioTest {};

TEST_F(PushFloodTest, InUseTheReaderIsAskedForTheNewestAndOnlyTheChosenArticleGetsAScreen) {
  if (!haveOpenbox()) {
    GTEST_SKIP() << "openbox is not installed (scripts/install-deps)";
  }
  // The alert takes the focus, so the last push, after the flood, finds the
  // app away; it is offered once the window is back.
  Outcome outcome = play({.journey = "launch\n" + flood() + "publish " + kLastMessage +
                                     "\nalert Lukk\nexpect alert \"Fjordpost\" \"Siste\" "
                                     "\"Lukk\" \"Les mer\"\nalert \"Les mer\"\nquit\n",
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
  // One more message on the channel after the flood: its step ends once the
  // stream has brought the whole flood and it, and the newest is shown.
  Outcome outcome =
      play({.journey = "launch\nreceiver on\nclose\n" + flood() + "publish " + kLastMessage +
                       "\nexpect notification \"push-sequence-newsUpdates\" "
                       "\"Siste\"\nquit\n",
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
  Outcome outcome = play({.journey = "launch\nflood 20000 " + kForm + "\nquit\n"});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("audience closed")) << "the termination ran its course";
}

}  // namespace
}  // namespace fjordpost::gtktest
