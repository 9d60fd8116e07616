// The app on the real engine against hostile pages that repeat what costs
// the reader: a page that fills memory on every load, one dialog after
// another, print() and window.open() from scripts. Each page is on the
// hostile loopback site, opened by a deep link; each case's journey checks
// the window, and the case reads the trace and the site's request log.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

class RunawayPageTest : public ScenarioTest {};

// The web process is held to a memory limit (a low one here): the page
// that fills memory takes its own process down, is loaded once more, and
// then left stopped under the panel, whose retry loads it once again.
TEST_F(RunawayPageTest, APageThatFillsMemoryIsReloadedOnceThenStopped) {
  Scenario scenario =
      hostileJourney("/fill",
                     "await finish 2 page \"@site/fill\"\n"
                     "expect-panel \"Siden ble stoppet\" \"Siden brukte mer minne\"\n"
                     "retry\n"
                     "await start 2 page\n"
                     "expect-panel \"Siden ble stoppet\"\n");
  scenario.environment = {{"FJORDPOST_WEB_MEMORY_LIMIT_MIB", "600"}};
  Outcome outcome = play(scenario);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("went past its memory limit of 600 MiB"), std::string::npos)
      << outcome.output;
  // The first load, the one automatic reload, and the reader's retry.
  auto loads = outcome.siteRequestsFor("/fill");
  ASSERT_EQ(loads.size(), 3u);
  for (const auto& load : loads) {
    EXPECT_TRUE(load["appHeader"].get<bool>()) << "the app's own request each time";
  }
}

// `confirm()` forty times, then a `prompt()`: the third in a quick run
// offers the stop, and once stopped the page's dialogs are answered as
// dismissed, unseen.
TEST_F(RunawayPageTest, AFloodOfDialogsIsOfferedToStopAndAStoppedPageShowsNone) {
  Outcome outcome = play(hostileJourney("/dialogs",
                                        "await finish 2 page \"@site/dialogs\"\n"
                                        "expect-dialog \"Melding 0\" plain\ndialog ok\n"
                                        "expect-dialog \"Melding 1\" plain\ndialog cancel\n"
                                        "expect-dialog \"Melding 2\" with stop\ndialog stop\n"
                                        "await finish 2 page \"@site/done?\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto done = outcome.siteRequestsFor("/done");
  ASSERT_EQ(done.size(), 1u);
  std::string answers = "true,false,false";
  for (int i = 3; i < 40; ++i) {
    answers += ",false";
  }
  answers += ",null";  // a stopped page's prompt has no text
  EXPECT_EQ(done[0]["query"], answers);
}

// `while (true) alert()`: once the reader leaves the screen, its page stops
// at once: no more requests, no dialog answered unseen. The next article
// opened and loaded proves the time that went by.
TEST_F(RunawayPageTest, APoppedScreensPageStopsRunningAtOnce) {
  Outcome outcome = play(hostileJourney("/dialog-flood",
                                        "await finish 2 page \"@site/dialog-flood\"\n"
                                        "dialog ok\nexpect-dialog\n"
                                        "navback\nawait pop 2\n"
                                        "tap https://" +
                                            std::string(settings::siteWebHost) +
                                            "/nyheter/rekordfangst\nawait finish 3 page\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  // One request before each dialog: two answered or waiting when the
  // screen went, and at most the one the page's last moment let out.
  EXPECT_LE(outcome.siteRequestsFor("/ping").size(), 3u);
  EXPECT_GE(outcome.siteRequestsFor("/ping").size(), 2u);
}

// `while (true) alert()` with its dialogs stopped asks on as fast as it is
// answered: the page is ended under the panel, and not loaded again by
// itself.
TEST_F(RunawayPageTest, AStoppedPageThatGoesOnAskingIsEnded) {
  Outcome outcome =
      play(hostileJourney("/dialog-flood",
                          "await finish 2 page \"@site/dialog-flood\"\n"
                          "dialog ok\ndialog ok\ndialog stop\n"
                          "expect-panel \"Siden ble stoppet\" \"Siden sluttet ikke\"\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.siteRequestsFor("/dialog-flood").size(), 1u);
  // Three dialogs shown, fifty stopped ones, and what the page's last
  // moments let out.
  EXPECT_LE(outcome.siteRequestsFor("/ping").size(), 70u);
}

// print() from a timer prints nothing and opens no window; from the
// reader's tap it opens the print dialog, which is not modal, and Quit
// still ends the app while it is up.
TEST_F(RunawayPageTest, OnlyTheReadersTapPrintsAndNoDialogOfThePageIsModal) {
  Outcome scripted = play(hostileJourney(
      "/print", "await finish 2 page \"@site/done?printed\"\nexpect-windows 1 modal 0\n"));
  ASSERT_EQ(scripted.status, 0) << scripted.output;

  Outcome tapped = play(hostileJourney("/print-tap",
                                       "await finish 2 page \"@site/print-tap\"\n"
                                       "press /print-by-tap\nexpect-windows 2 modal 0\n"));
  ASSERT_EQ(tapped.status, 0) << tapped.output;

  // The choosers of a file field and a colour field, which only a tap
  // opens, are the same.
  for (const char* tap : {"/choose-by-tap", "/colour-by-tap"}) {
    Outcome chooser = play(hostileJourney(
        "/print-tap", std::string("await finish 2 page \"@site/print-tap\"\npress ") + tap +
                          "\nexpect-windows 2 modal 0\n"));
    ASSERT_EQ(chooser.status, 0) << tap << chooser.output;
  }
}

// A tap whose handler calls window.open loads the address in place, asked
// of the screen's policy as a tapped link; a timer's window.open opens
// nothing.
TEST_F(RunawayPageTest, AWindowOpenedByATapIsDecidedAsALink) {
  Outcome outcome = play(hostileJourney("/opener",
                                        "await finish 2 page \"@site/opener\"\n"
                                        "press /open-by-tap\n"
                                        "await finish 2 page \"@site/opened\"\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("ask 2 page link \"" + outcome.site + "/opened\" allow"));
  EXPECT_EQ(outcome.siteRequestsFor("/opened").size(), 1u);
  EXPECT_TRUE(outcome.siteRequestsFor("/opened-by-script").empty());
  EXPECT_TRUE(outcome.siteRequestsFor("/open-by-tap").empty());
  EXPECT_FALSE(outcome.find("screen 3")) << "an article screen opens nothing new";
}

}  // namespace
}  // namespace fjordpost::gtktest
