// The app on the real engine against hostile pages that repeat what costs
// the reader: a page that fills memory on every load, one dialog after
// another, print() and window.open() from scripts. Each page is on the
// hostile loopback site, opened by a deep link; each case reads the trace,
// the tour's lines and the site's request log.
#include <gtest/gtest.h>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

class RunawayPageTest : public ScenarioTest {};

// The web process is held to a memory limit (a low one here): the page
// that fills memory takes its own process down, is loaded once more, and
// then left stopped under the panel, whose retry loads it once again.
TEST_F(RunawayPageTest, APageThatFillsMemoryIsReloadedOnceThenStopped) {
  Scenario scenario = hostile("/fill",
                              "wait finish 2 page \"@site/fill\"\n"
                              "wait-panel Siden ble stoppet\n"
                              "retry\n"
                              "wait start 2 page\n"
                              "wait-panel Siden ble stoppet\n"
                              "quit\n");
  scenario.environment = {{"FJORDPOST_WEB_MEMORY_LIMIT_MIB", "600"}};
  Outcome outcome = play(scenario);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("went past its memory limit of 600 MiB"), std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("tour: panel Siden ble stoppet: Siden brukte mer minne"),
            std::string::npos)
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
  Outcome outcome = play(hostile("/dialogs",
                                 "wait finish 2 page \"@site/dialogs\"\n"
                                 "wait-dialog\ndialog ok\n"
                                 "wait-dialog\ndialog cancel\n"
                                 "wait-dialog\ndialog stop\n"
                                 "wait finish 2 page \"@site/done?\n"
                                 "quit\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("tour: dialog \"Melding 0\" plain"), std::string::npos);
  EXPECT_NE(outcome.output.find("tour: dialog \"Melding 1\" plain"), std::string::npos);
  EXPECT_NE(outcome.output.find("tour: dialog \"Melding 2\" with stop"), std::string::npos);
  EXPECT_EQ(count(outcome.output, "tour: dialog "), 3u) << outcome.output;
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
  Outcome outcome = play(hostile("/dialog-flood",
                                 "wait finish 2 page \"@site/dialog-flood\"\n"
                                 "wait-dialog\ndialog ok\nwait-dialog\n"
                                 "navback\nwait pop 2\n"
                                 "click https://" +
                                     std::string(settings::siteWebHost) +
                                     "/nyheter/rekordfangst\nwait finish 3 page\n"
                                     "quit\n"));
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
  Outcome outcome = play(hostile("/dialog-flood",
                                 "wait finish 2 page \"@site/dialog-flood\"\n"
                                 "wait-dialog\ndialog ok\nwait-dialog\ndialog ok\n"
                                 "wait-dialog\ndialog stop\n"
                                 "wait-panel Siden ble stoppet\nquit\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("tour: panel Siden ble stoppet: Siden sluttet ikke"),
            std::string::npos)
      << outcome.output;
  EXPECT_EQ(outcome.siteRequestsFor("/dialog-flood").size(), 1u);
  // Three dialogs shown, fifty stopped ones, and what the page's last
  // moments let out.
  EXPECT_LE(outcome.siteRequestsFor("/ping").size(), 70u);
}

// print() from a timer prints nothing and opens no window; from the
// reader's tap it opens the print dialog, which is not modal, and Quit
// still ends the app while it is up.
TEST_F(RunawayPageTest, OnlyTheReadersTapPrintsAndNoDialogOfThePageIsModal) {
  Outcome scripted =
      play(hostile("/print", "wait finish 2 page \"@site/done?printed\"\nwindows\nquit\n"));
  ASSERT_EQ(scripted.status, 0) << scripted.output;
  EXPECT_NE(scripted.output.find("tour: windows 1, modal 0"), std::string::npos) << scripted.output;

  Outcome tapped = play(hostile("/print-tap",
                                "wait finish 2 page \"@site/print-tap\"\n"
                                "tap /print-by-tap\nwait-windows 2\nwindows\nquit\n"));
  ASSERT_EQ(tapped.status, 0) << tapped.output;
  EXPECT_NE(tapped.output.find("tour: windows 2, modal 0"), std::string::npos) << tapped.output;

  // The choosers of a file field and a colour field, which only a tap
  // opens, are the same.
  for (const char* tap : {"/choose-by-tap", "/colour-by-tap"}) {
    Outcome chooser =
        play(hostile("/print-tap", std::string("wait finish 2 page \"@site/print-tap\"\ntap ") +
                                       tap + "\nwait-windows 2\nwindows\nquit\n"));
    ASSERT_EQ(chooser.status, 0) << tap << chooser.output;
    EXPECT_NE(chooser.output.find("tour: windows 2, modal 0"), std::string::npos)
        << tap << chooser.output;
  }
}

// A tap whose handler calls window.open loads the address in place, asked
// of the screen's policy as a tapped link; a timer's window.open opens
// nothing.
TEST_F(RunawayPageTest, AWindowOpenedByATapIsDecidedAsALink) {
  Outcome outcome = play(hostile("/opener",
                                 "wait finish 2 page \"@site/opener\"\n"
                                 "tap /open-by-tap\n"
                                 "wait finish 2 page \"@site/opened\"\n"
                                 "quit\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("ask 2 page link \"" + outcome.site + "/opened\" allow"));
  EXPECT_EQ(outcome.siteRequestsFor("/opened").size(), 1u);
  EXPECT_TRUE(outcome.siteRequestsFor("/opened-by-script").empty());
  EXPECT_TRUE(outcome.siteRequestsFor("/open-by-tap").empty());
  EXPECT_FALSE(outcome.find("screen 3")) << "an article screen opens nothing new";
}

}  // namespace
}  // namespace fjordpost::gtktest
