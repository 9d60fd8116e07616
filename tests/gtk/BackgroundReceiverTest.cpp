// The receiver the reader may keep for a closed window: the app on the real
// engine against the demo site, with pushes published on the demo's local
// backend. The desktop's choice of a notification is its activation of the
// notification's action on the running app, over the session bus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);
const std::string kArticle = "https://" + kHost + "/nyheter/ferja-tilbake";
const std::string kPayload =
    R"({"aps": {"alert": "Ferja er i rute"}, "url": ")" + kArticle + R"("})";

// The desktop's choice of the notification: its default action, with the
// payload as its target. The call returns once the app has carried it out;
// the file `chosen` then tells the journey.
std::vector<std::string> choose() {
  return {"bash", "-c",
          "gdbus call --session --dest no.fp.fjordpost --object-path /no/fp/fjordpost "
          "--method org.freedesktop.Application.ActivateAction open-push \"$0\" {} && "
          "touch chosen",
          "[<" + nlohmann::json(kPayload).dump() + ">]"};
}

const std::string kAutostart = "home/config/autostart/no.fp.fjordpost.desktop";
const std::string kSetting = "home/config/fjordpost/receive-when-closed";

class BackgroundReceiverTest : public ScenarioTest {};

TEST_F(BackgroundReceiverTest, AClosedWindowLeavesAReceiverWhoseNotificationOpensTheArticle) {
  Outcome outcome =
      play({.journey = "launch\nreceiver on\nclose\nexpect receiver on\nexpect-windowless\n"
                       "publish " +
                       kPayload + "\nwait-file chosen\nexpect receiver off\nquit\n",
            .readyLine = "notification ",
            .laterCommand = choose(),
            .notificationServer = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(std::filesystem::exists(outcome.folder / kSetting)) << "the setting is stored";
  EXPECT_TRUE(std::filesystem::exists(outcome.folder / kAutostart)) << "and starts at login";

  // Closing is a trip to the background: one background event, no closed.
  auto started = outcome.find("audience started");
  ASSERT_TRUE(started);
  auto background = outcome.find("audience background", *started);
  ASSERT_TRUE(background);
  auto receiving = outcome.find("receiver on", *background);
  ASSERT_TRUE(receiving) << "the window goes after the app has heard of the background";
  EXPECT_FALSE(outcome.find("audience closed", *started).value_or(SIZE_MAX) < *receiving);

  // The push becomes a desktop notification while no window exists.
  auto notified = outcome.find("notification \"push-", *receiving);
  ASSERT_TRUE(notified) << outcome.output;
  EXPECT_TRUE(outcome.trace[*notified].ends_with(" \"Ferja er i rute\""))
      << outcome.trace[*notified];
  EXPECT_FALSE(outcome.find("alert ", *receiving)) << "no in-app alert without a window";
  ASSERT_EQ(outcome.notifications.size(), 1u) << "the desktop was asked to show it";
  EXPECT_EQ(outcome.notifications[0].value("body", ""), "Ferja er i rute");

  // Choosing it brings a new window with its own home screen and the
  // article on top, as from outside.
  auto back = outcome.find("receiver off", *notified);
  ASSERT_TRUE(back);
  auto foreground = outcome.find("audience foreground", *back);
  ASSERT_TRUE(foreground);
  EXPECT_EQ(outcome.linesStarting("audience background").size(), 1u);
  EXPECT_TRUE(outcome.find("out \"Got elsed\"", *back));
  EXPECT_TRUE(outcome.find("screenview 3 \"Notification open\"", *back));
  EXPECT_TRUE(outcome.find("load 3 page \"" + kArticle + "\" app-header", *back));
  EXPECT_TRUE(outcome.find("load 2 page \"http://" + kHost + "\" app-header", *back))
      << "the new home screen loads the front page";

  // Quit is the termination.
  EXPECT_TRUE(outcome.find("audience closed", *foreground));
}

TEST_F(BackgroundReceiverTest, WithTheSettingOffClosingTheWindowEndsTheApp) {
  Outcome outcome = play({.journey = "launch\nclose\nexpect audience closed\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_FALSE(outcome.find("receiver on"));
  EXPECT_FALSE(outcome.find("audience background")) << "a termination, not a trip";
  EXPECT_TRUE(outcome.traced("audience closed"));
  EXPECT_FALSE(std::filesystem::exists(outcome.folder / kAutostart));
}

TEST_F(BackgroundReceiverTest, TurnedOffTheAutostartEntryGoesAndTheNextCloseEndsTheApp) {
  Outcome outcome =
      play({.journey = "launch\nreceiver on\nreceiver off\nclose\nexpect audience closed\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_FALSE(outcome.find("receiver on"));
  EXPECT_FALSE(std::filesystem::exists(outcome.folder / kSetting));
  EXPECT_FALSE(std::filesystem::exists(outcome.folder / kAutostart));
}

TEST_F(BackgroundReceiverTest, StartedAtLoginItReceivesWithoutEverShowingAWindow) {
  Outcome outcome =
      play({.journey = "launch\nexpect receiver on\nexpect-windowless\npublish " + kPayload +
                       "\nwait-file chosen\nexpect receiver off\nexpect finish 3 page \"" +
                       kArticle + "\"\nquit\n",
            .arguments = {"--background"},
            .readyLine = "notification ",
            .laterCommand = choose(),
            .files = {{kSetting, ""}},
            .notificationServer = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto receiving = outcome.find("receiver on");
  ASSERT_TRUE(receiving);
  EXPECT_FALSE(outcome.find("start 1 page")) << "no page loads before the window is wanted";
  EXPECT_TRUE(outcome.find("audience background"));
  EXPECT_TRUE(outcome.find("screenview 3 \"Notification open\"", *receiving));
}

TEST_F(BackgroundReceiverTest, StartedAtLoginWithTheSettingOffItStartsNothing) {
  // Ended before the journey starts: nothing of it is played.
  Outcome outcome = play({.journey = "launch\n", .arguments = {"--background"}});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_FALSE(outcome.find("audience started"));
  EXPECT_FALSE(outcome.find("receiver on"));
}

}  // namespace
}  // namespace fjordpost::gtktest
