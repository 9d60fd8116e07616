// The app on the real engine against the demo site. Each case reads what the
// app did from its trace and what reached the site from the demo's request
// log; none of them measures time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);
const std::string kMenuPath = "/_vek/prod/ios/menu/index.php5";
const std::string kArticle = "https://" + kHost + "/nyheter/rekordfangst";

class EndToEndTest : public ScenarioTest {};

TEST_F(EndToEndTest, FrontPageWithTheAppHeaderAndMenuPageWithout) {
  Outcome outcome =
      play({.journey = "launch\nmenu\nawait menu 1 open\nburger\nawait menu 1 closed\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  auto front = outcome.requestsFor(kHost, "/");
  ASSERT_EQ(front.size(), 1u) << "the front page is requested once";
  EXPECT_TRUE(front[0]["appHeader"].get<bool>());
  EXPECT_TRUE(front[0]["userAgentMarker"].get<bool>());
  EXPECT_EQ(front[0]["scheme"], "https") << "the shell upgrades the paper's own pages";
  auto menu = outcome.requestsFor(kHost, kMenuPath);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_FALSE(menu[0]["appHeader"].get<bool>());
  EXPECT_TRUE(menu[0]["userAgentMarker"].get<bool>());

  EXPECT_TRUE(outcome.traced("load 1 page \"http://" + kHost + "\" app-header"));
  EXPECT_TRUE(outcome.traced("load 1 menu \"http://" + kHost + kMenuPath + "\""));
  EXPECT_TRUE(outcome.traced("right 1 -10 burger menu"));
  auto open = outcome.find("menu 1 open");
  ASSERT_TRUE(open);
  EXPECT_TRUE(outcome.find("menu 1 closed", *open + 1)) << "either button closes the menu";
  // The user agent registered at launch is the default one (the journey
  // world's) plus the marker.
  auto agent = outcome.find("default \"UserAgent\" ");
  ASSERT_TRUE(agent);
  EXPECT_NE(outcome.trace[*agent].find(" _app_\""), std::string::npos);
}

TEST_F(EndToEndTest, ALinkClickedInThePageOpensAnArticleAndItsBackControlPops) {
  Outcome outcome = play({.journey = "launch\nclick " + kArticle +
                                     "\nawait finish 2 page\nback\nawait screenview 1\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  EXPECT_TRUE(outcome.traced("ask 1 page link \"" + kArticle + "\" deny"));
  EXPECT_TRUE(outcome.traced("screen 2 article"));
  EXPECT_TRUE(outcome.traced("push 2"));
  EXPECT_TRUE(outcome.traced("screenview 2 \"Article\""));
  EXPECT_TRUE(outcome.traced("load 2 page \"" + kArticle + "\" app-header"));
  EXPECT_TRUE(outcome.traced("toolbar 2 back grey forward off grey"));
  auto pop = outcome.find("pop 2");
  ASSERT_TRUE(pop);
  EXPECT_TRUE(outcome.find("screenview 1 \"Frontpage\"", *pop));

  auto article = outcome.requestsFor(kHost, "/nyheter/rekordfangst");
  ASSERT_EQ(article.size(), 1u) << "the home screen's page did not load it as well";
  EXPECT_TRUE(article[0]["appHeader"].get<bool>());
  EXPECT_EQ(article[0]["scheme"], "https");
}

// Each screen asks for its hidden menu just before its page. The page goes
// to the engine first, so that the reader's page, not the menu, takes the
// site's warm connection.
TEST_F(EndToEndTest, EachScreensPageGoesToTheEngineBeforeItsHiddenMenu) {
  Outcome outcome = play({.journey = "launch\nawait finish 1 menu\nclick " + kArticle +
                                     "\nawait finish 2 page\nawait finish 2 menu\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  for (const std::string screen : {"1", "2"}) {
    auto load = outcome.find("load " + screen + " menu ");
    auto loadPage = outcome.find("load " + screen + " page ");
    auto page = outcome.find("ask " + screen + " page other ");
    auto menu = outcome.find("ask " + screen + " menu other ");
    ASSERT_TRUE(load && loadPage && page && menu) << "screen " << screen;
    EXPECT_LT(*load, *loadPage) << "the app asks in its order";
    EXPECT_LT(*page, *menu) << "screen " << screen;
  }
  auto requests = outcome.requestsFor(kHost, kMenuPath);
  EXPECT_EQ(requests.size(), 2u) << "each menu still loads once";
}

TEST_F(EndToEndTest, SigningOutAsksOnceThenReturnsToTheFrontPageAndRefreshesIt) {
  // Asked twice while the question shows, then declined; asked again and
  // confirmed from an article screen.
  Outcome outcome = play({.journey = "launch\nclick " + kArticle +
                                     "\nawait finish 2 page\nsign-out\nsign-out\nalert Avbryt\n"
                                     "sign-out\nalert \"Logg ut\"\nawait pop 2\n"
                                     "await finish 1 page\nquit\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  std::vector<std::string> questions = outcome.linesStarting("alert \"Logge ut av avisen?\"");
  EXPECT_EQ(questions.size(), 2u) << "one question while one shows";
  auto declined = outcome.find("alert ");
  ASSERT_TRUE(declined);
  auto confirmed = outcome.find("alert ", *declined + 1);
  ASSERT_TRUE(confirmed);
  EXPECT_FALSE(outcome.find("start 1 page", *declined).value_or(SIZE_MAX) < *confirmed)
      << "declined, nothing reloads";
  EXPECT_FALSE(outcome.find("pop 2", *declined).value_or(SIZE_MAX) < *confirmed);
  // Confirmed: the article screen goes and the front page is refreshed.
  auto pop = outcome.find("pop 2", *confirmed);
  ASSERT_TRUE(pop);
  auto refreshed = outcome.find("start 1 page", *pop);
  ASSERT_TRUE(refreshed);
  EXPECT_TRUE(outcome.find("finish 1 page", *refreshed));
  EXPECT_EQ(outcome.requestsFor(kHost, "/").size(), 2u) << "the first load and the refresh";
  EXPECT_FALSE(std::filesystem::exists(outcome.folder / "home/data/fjordpost/cookies.sqlite"))
      << "the demo's session keeps nothing";
}

TEST_F(EndToEndTest, OfflineAtStartShowsTheAlertWhoseOkEndsTheApp) {
  Outcome outcome = play({.journey = "network offline\nlaunch\nalert Ok\n"});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced(
      "alert \"Fjordpost\" \"Du må ha internett for å bruke denne applikasjonen\" \"Ok\""));
  EXPECT_TRUE(outcome.traced("exit 0"));
  EXPECT_FALSE(outcome.find("right 1 ")) << "an offline set-up makes no menu buttons";
  EXPECT_TRUE(outcome.traced("load 1 page \"http://" + kHost + "\" app-header"));
}

TEST_F(EndToEndTest, ADeepLinkHandedToTheRunningAppOpensItsArticle) {
  const std::string address = "https://" + kHost + "/nyheter/ny-skole";
  Outcome outcome = play({.journey = "launch\nawait finish 2 page\n",
                          .readyLine = "finish 1 page",
                          .laterCommand = {"@app", "no.fp.fpnosnarvei://" + address}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("log \"Test dude app yo\""));
  EXPECT_TRUE(outcome.traced("answer open true"));
  EXPECT_TRUE(outcome.traced("push 2"));
  EXPECT_TRUE(outcome.traced("screenview 2 \"Today article\""));
  EXPECT_TRUE(outcome.traced("load 2 page \"" + address + "\" app-header"));
  EXPECT_EQ(outcome.requestsFor(kHost, "/nyheter/ny-skole").size(), 1u);
}

const std::string kPayload = R"({"aps": {"alert": "Ferja er i rute"}, "url": "https://)" + kHost +
                             R"(/nyheter/ferja-tilbake"})";

TEST_F(EndToEndTest, ADesktopNotificationChosenOpensItsArticleAtOnce) {
  // What the desktop does when the reader picks the app's notification: it
  // activates the notification's action on the running app.
  Outcome outcome =
      play({.journey = "launch\nawait finish 2 page\n",
            .readyLine = "finish 1 page",
            .laterCommand = {"gdbus", "call", "--session", "--dest", "no.fp.fjordpost",
                             "--object-path", "/no/fp/fjordpost", "--method",
                             "org.freedesktop.Application.ActivateAction", "open-push",
                             "[<" + nlohmann::json(kPayload).dump() + ">]", "{}"}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("out \"Got elsed\""));
  EXPECT_FALSE(outcome.find("alert ")) << "no alert for a notification opened from outside";
  EXPECT_TRUE(outcome.traced("screenview 2 \"Notification open\""));
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

TEST_F(EndToEndTest, ADeadWebProcessReloadsTheShownPageOnceAndAHiddenOneWhenShown) {
  Outcome outcome = play({.journey = "launch\nclick " + kArticle +
                                     "\nawait finish 2 page\ncrash\nawait finish 2 page\n"
                                     "navback\nawait finish 1 page\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto loaded = outcome.find("finish 2 page");
  ASSERT_TRUE(loaded);
  // The engine loads the page afresh (a navigation of its own, not a reload).
  EXPECT_TRUE(outcome.find("ask 2 page other \"" + kArticle + "\" allow", *loaded));
  auto article = outcome.requestsFor(kHost, "/nyheter/rekordfangst");
  ASSERT_EQ(article.size(), 2u);
  EXPECT_TRUE(article[1]["appHeader"].get<bool>()) << "the app's own request, asked for again";
  // The front page was off screen when the process died: it loads again
  // when it shows, once, as the app's own request.
  auto front = outcome.requestsFor(kHost, "/");
  ASSERT_EQ(front.size(), 2u);
  EXPECT_TRUE(front[1]["appHeader"].get<bool>());
}

// The lines one web view of a screen wrote, in order ("2 page ", "2 menu ").
std::vector<std::string> viewLines(const Outcome& outcome, const std::string& view) {
  std::vector<std::string> lines;
  for (const std::string& line : outcome.trace) {
    if (line.find(" " + view) != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The article screen after a death of the web process is made of views made
// after it (the views made ahead of need went with the process): it loads,
// and its views write what they write without the crash.
TEST_F(EndToEndTest, AnArticleOpenedAfterTheWebProcessDiedLoadsAsWithout) {
  const std::string open = "click " + kArticle + "\nawait finish 2 page\nawait finish 2 menu\n";
  Outcome plain = play({.journey = "launch\n" + open});
  ASSERT_EQ(plain.status, 0) << plain.output;
  Outcome crashed = play({.journey = "launch\ncrash\nawait finish 1 page\n" + open});
  ASSERT_EQ(crashed.status, 0) << crashed.output;

  EXPECT_TRUE(crashed.traced("screen 2 article"));
  EXPECT_FALSE(crashed.find("fail 2 "));
  for (const std::string view : {"2 page ", "2 menu "}) {
    ASSERT_FALSE(viewLines(plain, view).empty()) << view;
    EXPECT_EQ(viewLines(crashed, view), viewLines(plain, view)) << view;
  }
  auto article = crashed.requestsFor(kHost, "/nyheter/rekordfangst");
  ASSERT_EQ(article.size(), 1u);
  EXPECT_TRUE(article[0]["appHeader"].get<bool>());
  EXPECT_TRUE(article[0]["userAgentMarker"].get<bool>()) << "the registered agent on a new view";
}

TEST_F(EndToEndTest, TurningThePhoneLaysTheArticlesToolbarOut) {
  Outcome outcome = play({.journey = "launch\nclick " + kArticle +
                                     "\nawait finish 2 page\nmeasure toolbar\nresize 760 400\n"
                                     "await frame 2\nmeasure toolbar-heights 32\nresize 400 760\n"
                                     "await frame 2\nmeasure toolbar-heights 44\n",
                          .arguments = {"--window-size", "400x760"}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto frames = outcome.linesStarting("frame 2 0 ");
  ASSERT_EQ(frames.size(), 2u);
  // Landscape: a 32-point bar at the foot of the view as it was before the
  // turn, over 0.3 seconds; upright again, 44.
  EXPECT_NE(frames[0].find(" 32 0.3"), std::string::npos) << frames[0];
  EXPECT_NE(frames[1].find(" 44 0.3"), std::string::npos) << frames[1];
  // The bar itself follows: upright it is the phone's 44 pixels, turned 32,
  // and on the way it only ever moves towards the new height.
  EXPECT_NE(outcome.output.find("measured toolbar 44\n"), std::string::npos) << outcome.output;
  std::vector<std::vector<int>> ways;
  std::istringstream out(outcome.output);
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("measured toolbar heights ", 0) == 0) {
      std::istringstream numbers(line.substr(25));
      ways.emplace_back(std::istream_iterator<int>(numbers), std::istream_iterator<int>());
    }
  }
  ASSERT_EQ(ways.size(), 2u) << outcome.output;
  for (const auto& way : ways) {
    ASSERT_FALSE(way.empty());
    EXPECT_TRUE(std::is_sorted(way.begin(), way.end()) || std::is_sorted(way.rbegin(), way.rend()))
        << "a turn moves the bar one way";
    EXPECT_GE(*std::min_element(way.begin(), way.end()), 32);
    EXPECT_LE(*std::max_element(way.begin(), way.end()), 44);
  }
  EXPECT_EQ(ways[0].back(), 32);
  EXPECT_EQ(ways[1].back(), 44);
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

TEST_F(EndToEndTest, APagesRequestForANewWindowIsDecidedAsALinkAndLoadsInPlace) {
  const std::string sister = "https://www.fjordbladet.no/sport/kamp";
  Outcome outcome = play({.journey = "launch\nclick " + kArticle + "\nawait finish 2 page\nclick " +
                                     sister + "\nawait finish 2 page \"" + sister + "\"\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("ask 2 page link \"" + sister + "\" allow"));
  EXPECT_FALSE(outcome.find("screen 3")) << "the article screen keeps the reader";
  EXPECT_EQ(outcome.requestsFor("www.fjordbladet.no", "/sport/kamp").size(), 1u);
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

TEST_F(EndToEndTest, HidingTheWindowIsTheBackgroundAndClosingTheAppItsTermination) {
  // No window manager: the display's own facts, shown twice over.
  Outcome outcome = play({.journey = "launch\nbackground\nawait audience background\n"
                                     "foreground\nbackground\nforeground\nterminate\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.linesStarting("audience background").size(), 2u) << "one for each hide";
  EXPECT_EQ(outcome.linesStarting("audience foreground").size(), 2u) << "one for each show";
  auto started = outcome.find("audience started");
  ASSERT_TRUE(started);
  auto background = outcome.find("audience background", *started);
  ASSERT_TRUE(background);
  auto foreground = outcome.find("audience foreground", *background);
  ASSERT_TRUE(foreground);
  EXPECT_TRUE(outcome.find("audience closed", *foreground));
  // A cold start reports no foreground of its own.
  EXPECT_FALSE(outcome.find("audience foreground", *started + 1).value_or(0) < *background);
}

// The window comes back and the app ends (or the window goes) in the same
// moment, before what the desktop says has had time to settle (`foreground
// at-once`): the way back is still reported, before what follows it.
TEST_F(EndToEndTest, AWindowBroughtBackAndGoneAtOnceStillMakesItsTripBack) {
  struct Case {
    const char* name;
    const char* steps;
    std::vector<std::string> audience;  // the audience events after the start, in order
  };
  const std::array<Case, 2> cases{{
      {"quit at once", "foreground at-once\nquit\n", {"background", "foreground", "closed"}},
      {"closed to the receiver at once",
       "receiver on\nforeground at-once\nclose\nquit\n",
       {"background", "foreground", "background", "closed"}},
  }};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Outcome outcome = play({.journey = std::string("launch\nbackground\n") + each.steps});
    ASSERT_EQ(outcome.status, 0) << outcome.output;
    std::vector<std::string> audience;
    for (const std::string& line : outcome.linesStarting("audience ")) {
      if (line != "audience started" && !line.starts_with("audience create")) {
        audience.push_back(line.substr(9));
      }
    }
    EXPECT_EQ(audience, each.audience);
  }
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

TEST_F(EndToEndTest, RefreshingFromTheKeyboardReloadsThePageShown) {
  Outcome outcome = play({.journey = "launch\npull\nawait finish 1 page\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("ask 1 page reload \"http://" + kHost + "/\" allow"));
  EXPECT_EQ(outcome.requestsFor(kHost, "/").size(), 2u);
}

// The article opened and shared, its page titled as the demo titles it.
std::string sharedArticle() {
  return "title " + kArticle + " \"Rekordfangst ved kysten\"\nlaunch\nclick " + kArticle +
         "\nawait finish 2 page\nshare\n";
}

TEST_F(EndToEndTest, OnAWideWindowTheShareSheetIsAPopoverPointingAtDel) {
  Outcome outcome = play({.journey = sharedArticle() + "measure share\nshare-respond cancel\n",
                          .arguments = {"--window-size", "1024x768"}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("audience create \"fjordpost\" \"fjordpost/fpapp/tablet/ios\""));
  EXPECT_TRUE(outcome.traced("share 2 \"Rekordfangst ved kysten\" \"" + kArticle + "\" anchored"));
  // The popover and its control, in the window's coordinates.
  float x = 0, y = 0, width = 0, height = 0, cx = 0, cy = 0, cw = 0, ch = 0;
  auto at = outcome.output.find("measured share popover ");
  ASSERT_NE(at, std::string::npos) << outcome.output;
  ASSERT_EQ(std::sscanf(outcome.output.c_str() + at,
                        "measured share popover %f %f %f %f at \"Del\" %f %f %f %f", &x, &y, &width,
                        &height, &cx, &cy, &cw, &ch),
            8)
      << outcome.output.substr(at, 120);
  EXPECT_GT(cy, 600) << "the share control is in the toolbar at the foot";
  EXPECT_LT(y + height / 2, cy) << "the popover stands over the control";
  EXPECT_LE(x, cx + cw / 2);
  EXPECT_GE(x + width, cx + cw / 2) << "and points at its middle";
  EXPECT_LE(x + width, 1024 + 8) << "inside the window";
}

TEST_F(EndToEndTest, OnANarrowWindowTheShareSheetIsADialog) {
  Outcome outcome =
      play({.journey = sharedArticle() + "expect-share dialog\nshare-respond cancel\n",
            .arguments = {"--window-size", "400x760"}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("share 2 \"Rekordfangst ved kysten\" \"" + kArticle + "\" plain"));
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

TEST_F(EndToEndTest, APushWhileTheAppIsNotInUseWaitsForItsNotificationToBeChosen) {
  // The window is hidden (the background); the push becomes a desktop
  // notification, and the desktop activates it when the reader picks it.
  const std::string pick =
      "gdbus call --session --dest no.fp.fjordpost --object-path /no/fp/fjordpost --method "
      "org.freedesktop.Application.ActivateAction open-push \"[<$(cat payload.json.gvariant)>]\" "
      "'{}'";
  Outcome outcome = play(
      {.journey = "launch\nbackground\nawait finish 2 page\n",
       .readyLine = "audience background",
       .laterCommand = {"bash", "-c",
                        // Nothing opens before the notification is picked.
                        "\"$FJORDPOST_APP\" --push payload.json && ! grep -q 'Got' trace.txt && " +
                            pick},
       .files = {{"payload.json", kPayload},
                 {"payload.json.gvariant", nlohmann::json(kPayload).dump()}},
       .notificationServer = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.notifications.size(), 1u) << "the desktop showed it";
  EXPECT_FALSE(outcome.find("alert ")) << "no in-app alert while the app is not in use";
  EXPECT_TRUE(outcome.traced("out \"Got elsed\""));
  EXPECT_TRUE(outcome.traced("screenview 2 \"Notification open\""));
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

TEST_F(EndToEndTest, ALoadThatFailsStopsTheSpinnerAndLeavesThePageShown) {
  // The demo site goes away mid-read; the article's next link cannot load.
  const std::string next = "https://" + kHost + "/nyheter/ny-skole";
  Outcome outcome =
      play({.journey = "launch\nclick " + kArticle + "\nawait finish 2 page\nstop-site\nclick " +
                       next + "\nawait fail 2 page\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto started = outcome.find("start 2 page \"" + next + "\"");
  ASSERT_TRUE(started);
  auto on = outcome.find("spinner 2 on", *started);
  ASSERT_TRUE(on) << "the failing load turned the spinner on";
  auto failed = outcome.find("fail 2 page", *started);
  ASSERT_TRUE(failed);
  auto off = outcome.find("spinner 2 off", *failed);
  ASSERT_TRUE(off) << "the failure stopped the spinner";
  EXPECT_FALSE(outcome.find("finish 2 page", *started)) << "a failed load does not finish";
  EXPECT_TRUE(outcome.requestsFor(kHost, "/nyheter/ny-skole").empty());
}

TEST_F(EndToEndTest, AFailedPageShowsThePanelWhoseRetryRepeatsTheRequestWithItsHeader) {
  const std::string flaky = "https://" + kHost + "/nyheter/nettbrudd";
  Outcome outcome = play(
      {.journey = "launch\nclick " + flaky + "\nawait fail 2 page\nretry\nawait finish 2 page\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto failed = outcome.find("fail 2 page \"" + flaky + "\"");
  ASSERT_TRUE(failed);
  EXPECT_TRUE(outcome.find("ask 2 page other \"" + flaky + "\" allow", *failed));
  EXPECT_TRUE(outcome.find("finish 2 page \"" + flaky + "\"", *failed));
  auto requests = outcome.requestsFor(kHost, "/nyheter/nettbrudd");
  ASSERT_EQ(requests.size(), 2u) << "the failed request, and the one tried again";
  EXPECT_EQ(requests[0]["status"], 0) << "the first got no answer";
  EXPECT_EQ(requests[1]["status"], 200);
  EXPECT_TRUE(requests[0]["appHeader"].get<bool>());
  EXPECT_TRUE(requests[1]["appHeader"].get<bool>()) << "tried again as it was made";
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

// The steps up to the moment the article's menu is open, its page and menu
// page in.
std::string stepsToAnArticlesOpenMenu() {
  return "launch\nclick " + kArticle +
         "\nawait finish 2 page\nawait finish 2 menu\nmenu\nawait menu 2 open\n";
}

TEST_F(EndToEndTest, ALinkInAnArticlesMenuLoadsInTheArticlesPageWithTheAppHeader) {
  const std::string section = "https://" + kHost + "/nyheter/ferja-tilbake";
  Outcome outcome = play({.journey = stepsToAnArticlesOpenMenu() + "click " + section +
                                     " menu\nawait finish 2 page \"" + section + "\"\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto open = outcome.find("menu 2 open");
  ASSERT_TRUE(open);
  EXPECT_TRUE(outcome.find("menu 2 closed", *open));
  EXPECT_TRUE(outcome.find("load 2 page \"" + section + "\" app-header", *open));
  EXPECT_TRUE(outcome.find("ask 2 menu link \"" + section + "\" deny", *open));
  EXPECT_FALSE(outcome.find("start 2 menu", *open)) << "the menu keeps its own page";
  EXPECT_FALSE(outcome.find("screen 3")) << "the article screen keeps the reader";

  auto requests = outcome.requestsFor(kHost, "/nyheter/ferja-tilbake");
  ASSERT_EQ(requests.size(), 1u) << "loaded once, by the page";
  EXPECT_TRUE(requests[0]["appHeader"].get<bool>());
}

// The page web view takes the menu's form over as the engine made it: the
// form arrives posted, with its fields, and with the app's header.
TEST_F(EndToEndTest, AFormPostedFromAnArticlesMenuArrivesPostedWithItsFieldsAndTheAppHeader) {
  const std::string search = "https://" + kHost + "/sok";
  Outcome outcome = play({.journey = stepsToAnArticlesOpenMenu() + "submit " + search +
                                     " menu\nawait finish 2 page \"" + search + "\"\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto open = outcome.find("menu 2 open");
  ASSERT_TRUE(open);
  EXPECT_TRUE(outcome.find("menu 2 closed", *open));
  EXPECT_TRUE(outcome.find("load 2 page \"" + search + "\" app-header", *open));
  EXPECT_TRUE(outcome.find("ask 2 menu form \"" + search + "\" deny", *open));
  EXPECT_FALSE(outcome.find("start 2 menu", *open)) << "the menu keeps its own page";

  auto requests = outcome.requestsFor(kHost, "/sok");
  ASSERT_EQ(requests.size(), 1u) << "sent once, by the page";
  EXPECT_EQ(requests[0]["method"], "POST");
  EXPECT_EQ(requests[0]["body"], "q=ferje");
  EXPECT_EQ(requests[0]["contentType"], "application/x-www-form-urlencoded");
  EXPECT_TRUE(requests[0]["appHeader"].get<bool>());
}

// A posted page whose web process dies is asked for again by its address:
// the form is not sent a second time unless the reader asks.
TEST_F(EndToEndTest, APostedPageWhoseProcessDiesComesBackWithoutSendingTheFormAgain) {
  const std::string search = "https://" + kHost + "/sok";
  Outcome outcome = play({.journey = stepsToAnArticlesOpenMenu() + "submit " + search +
                                     " menu\nawait finish 2 page \"" + search +
                                     "\"\ncrash\nawait finish 2 page \"" + search + "\"\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto requests = outcome.requestsFor(kHost, "/sok");
  ASSERT_EQ(requests.size(), 2u) << outcome.output;
  EXPECT_EQ(requests[0]["method"], "POST");
  EXPECT_EQ(requests[1]["method"], "GET");
  EXPECT_EQ(requests[1]["body"], "");
  EXPECT_TRUE(requests[1]["appHeader"].get<bool>());
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

// Back after a long stay away, every live screen reloads; the engine starts
// the covered front page's reload only once the article on view has
// finished its own, so the reader's page is not slowed by the others.
TEST_F(EndToEndTest, AfterALongStayTheCoveredScreenReloadsOnceTheOneOnViewHasFinished) {
  // The app's clock is the journey's, which only `wait` moves.
  Outcome outcome = play({.journey = "launch\nclick " + kArticle +
                                     "\nawait finish 2 page\nbackground\nwait 601\nforeground\n"
                                     "await finish 2 page\nawait finish 1 page\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto foreground = outcome.find("audience foreground");
  ASSERT_TRUE(foreground);
  auto articleFinished = outcome.find("finish 2 page", *foreground);
  auto homeStarted = outcome.find("start 1 page", *foreground);
  ASSERT_TRUE(articleFinished);
  ASSERT_TRUE(homeStarted) << outcome.output;
  EXPECT_LT(*articleFinished, *homeStarted);
  // Every live screen still reloads.
  EXPECT_TRUE(outcome.find("finish 1 page", *homeStarted));
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

// The journey's "measured header H burger W H" lines, in order.
std::vector<std::array<int, 3>> headerLines(const std::string& output) {
  std::vector<std::array<int, 3>> found;
  for (std::size_t at = output.find("measured header "); at != std::string::npos;
       at = output.find("measured header ", at + 1)) {
    std::array<int, 3> line{};
    if (std::sscanf(output.c_str() + at, "measured header %d burger %d %d", &line[0], &line[1],
                    &line[2]) == 3) {
      found.push_back(line);
    }
  }
  return found;
}

TEST_F(EndToEndTest, TheHeaderKeepsOneHeightAndOneIconSizeFromScreenToScreen) {
  Outcome outcome = play(
      {.journey = "launch\nmeasure header\nclick " + kArticle +
                  "\nawait finish 2 page\nmeasure header\nback\nawait pop 2\nmeasure header\n"});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto lines = headerLines(outcome.output);
  ASSERT_EQ(lines.size(), 3u) << outcome.output;
  EXPECT_GT(lines[0][0], 0);
  EXPECT_GT(lines[0][1], 0) << "the burger's image is drawn";
  EXPECT_EQ(lines[1], lines[0]) << "the article's header is the front page's";
  EXPECT_EQ(lines[2], lines[0]) << "and the front page's again after the pop";
}

TEST_F(EndToEndTest, EveryIconOnlyControlHasANameForAScreenReader) {
  // The toolkit's own accessibility context for tests answers for the
  // names, as a screen reader would read them.
  Outcome outcome = play({.journey = "launch\nexpect-name burger Meny\n"
                                     "expect-name logo Forsiden\nclick " +
                                     kArticle +
                                     "\nawait finish 2 page\nexpect-name back Tilbake\n"
                                     "expect-name forward Frem\nexpect-name share Del\n"
                                     "expect-name burger Meny\n"
                                     "expect-name navback \"Tilbake til Forsiden\"\n",
                          .environment = {{"GTK_A11Y", "test"}}});
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

bool haveCommand(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// A later command's wait: until the trace holds the line's start so many
// times, for a minute at most.
std::string untilTraced(const std::string& start, int times) {
  return "for i in $(seq 1 600); do [ \"$(grep -c -F -- " + nlohmann::json(start).dump() +
         " trace.txt)\" -ge " + std::to_string(times) + " ] && break; sleep 0.1; done; ";
}

TEST_F(EndToEndTest, KeysAndMouseButtonsGoBackAndForthCloseTheMenuAndQuit) {
  if (!haveCommand("xdotool")) {
    GTEST_SKIP() << "xdotool is not installed (scripts/install-deps)";
  }
  const std::string next = "https://" + kHost + "/nyheter/ny-skole";
  const std::string first = "start 2 page \"" + kArticle + "\"";
  const std::string second = "start 2 page \"" + next + "\"";
  // Real key presses and button presses on the display, with the pointer
  // over the page (no window manager: the keyboard follows the pointer).
  const std::string keys = "xdotool mousemove 200 400; " + std::string("xdotool key Escape; ") +
                           untilTraced("menu 2 closed", 1) + "xdotool key alt+Left; " +
                           untilTraced(first, 2) + "xdotool key alt+Right; " +
                           untilTraced(second, 2) + "xdotool click 8; " + untilTraced(first, 3) +
                           "xdotool click 9; " + untilTraced(second, 3) + "xdotool key ctrl+q";
  Outcome outcome =
      play({.journey = "launch\nclick " + kArticle + "\nawait finish 2 page\nclick " + next +
                       "\nawait finish 2 page\nmenu\nawait menu 2 open\n"
                       "await audience closed\n",
            .readyLine = "menu 2 open",
            .laterCommand = {"bash", "-c", keys}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto open = outcome.find("menu 2 open");
  ASSERT_TRUE(open);
  auto closed = outcome.find("menu 2 closed", *open);
  ASSERT_TRUE(closed) << "Escape closed the menu";
  auto back = outcome.find(first, *closed);
  ASSERT_TRUE(back) << "Alt+Left went back";
  auto forward = outcome.find(second, *back);
  ASSERT_TRUE(forward) << "Alt+Right went forward";
  auto mouseBack = outcome.find(first, *forward + 1);
  ASSERT_TRUE(mouseBack) << "the mouse's back button went back";
  auto mouseForward = outcome.find(second, *mouseBack + 1);
  ASSERT_TRUE(mouseForward) << "the mouse's forward button went forward";
  EXPECT_TRUE(outcome.find("audience closed", *mouseForward)) << "Ctrl+Q ended the app";
  EXPECT_FALSE(outcome.find("pop 2")) << "each step moved in the history, none left the article";
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

// Pushes handed to the running app while its window is hidden, then the
// window shown again from outside (a plain `fjordpost`), as when the reader
// comes back to it.
std::string pushesWhileHiddenThenShow(const std::vector<std::string>& files) {
  std::string command;
  for (const std::string& file : files) {
    // A payload the app refuses ends its command with status 2.
    command += "\"$FJORDPOST_APP\" --push " + file + "; ";
  }
  // Nothing reached the app's routing while hidden.
  return command + "! grep -q '^out \"Got' trace.txt && \"$FJORDPOST_APP\"";
}

TEST_F(EndToEndTest, APushWhileAwayWithNoNotificationServerIsOfferedInTheAppOnReturn) {
  if (!haveCommand("openbox")) {
    GTEST_SKIP() << "openbox is not installed (scripts/install-deps)";
  }
  Outcome outcome =
      play({.journey = "launch\nbackground\nawait alert\nalert \"Les mer\"\nawait finish 2 page\n",
            .readyLine = "audience background",
            .laterCommand = {"bash", "-c", pushesWhileHiddenThenShow({"payload.json"})},
            .files = {{"payload.json", kPayload}},
            .windowManager = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto foreground = outcome.find("audience foreground");
  ASSERT_TRUE(foreground);
  auto asked = outcome.find("out \"Got Actived\"", *foreground);
  ASSERT_TRUE(asked) << "offered once the window was in use again";
  EXPECT_TRUE(outcome.traced("alert \"Fjordpost\" \"Ferja er i rute\" \"Lukk\" \"Les mer\""));
  EXPECT_TRUE(outcome.traced("screenview 2 \"Notification open in app\""));
  EXPECT_EQ(outcome.linesStarting("alert ").size(), 1u) << "offered once";
}

TEST_F(EndToEndTest, ANotificationSaysTheAlertsTextAndAPushTheAppRefusesRaisesNone) {
  if (!haveCommand("openbox")) {
    GTEST_SKIP() << "openbox is not installed (scripts/install-deps)";
  }
  const std::string body =
      R"({"aps": {"alert": {"title": "Trafikk", "body": "Brua er stengt"}}, "url": "https://)" +
      kHost + R"(/nyheter/brua"})";
  const std::string refused = R"({"aps": {"alert": "Ikke vis"}, "url": "file:///etc/passwd"})";
  const std::string noArticle = R"({"aps": {"alert": "Ingen sak"}})";
  Outcome outcome =
      play({.journey = "launch\nbackground\nawait audience foreground\n",
            .readyLine = "audience background",
            .laterCommand = {"bash", "-c",
                             pushesWhileHiddenThenShow({"body.json", "refused.json", "none.json"})},
            .files = {{"body.json", body}, {"refused.json", refused}, {"none.json", noArticle}},
            .windowManager = true,
            .notificationServer = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  ASSERT_EQ(outcome.notifications.size(), 1u) << "only the push that opens an article";
  EXPECT_EQ(outcome.notifications[0]["summary"], "Fjordpost");
  EXPECT_EQ(outcome.notifications[0]["body"], "Brua er stengt");
  EXPECT_FALSE(outcome.find("alert ")) << "shown on the desktop, so not offered again in the app";
  EXPECT_FALSE(outcome.find("out \"Got"));
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

// Each trip is checked as exactly the callbacks it made: hidden and shown,
// minimised and restored, the focus lost to another window and back.
TEST_F(EndToEndTest, EachTripAwayAndBackIsOneTripForTheAppUnderAWindowManager) {
  if (!haveCommand("openbox")) {
    GTEST_SKIP() << "openbox is not installed (scripts/install-deps)";
  }
  Outcome outcome = play({.journey = "launch\nexpect-lifecycle active\n"
                                     "background\nforeground\n"
                                     "expect-lifecycle resign background foreground active\n"
                                     "minimise\nforeground\n"
                                     "expect-lifecycle resign background foreground active\n"
                                     "resign\nactive\nexpect-lifecycle resign active\n",
                          .windowManager = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.linesStarting("audience background").size(), 2u);
  EXPECT_EQ(outcome.linesStarting("audience foreground").size(), 2u);
}

TEST_F(EndToEndTest, PagesAndChromeFollowTheDesktopsTextSizeFromTheStartAndWhenItChanges) {
  // The desktop's settings as a file of the run's own: 1.25 before the app
  // starts, then changed twice while it runs.
  Outcome outcome =
      play({.journey = "launch\nmeasure page-scale 1.25\nclick " + kArticle +
                       "\nawait finish 2 page\nmeasure page-scale 1.25\ntext-scale 1.5\n"
                       "measure page-scale 1.5\nnavback\nawait pop 2\nmeasure page-scale 1.5\n"
                       "text-scale 1\nmeasure page-scale 1\n",
            .arguments = {"--window-size", "400x760"},
            .environment = {{"GSETTINGS_BACKEND", "keyfile"}},
            .files = {{"home/config/glib-2.0/settings/keyfile",
                       "[org/gnome/desktop/interface]\ntext-scaling-factor=1.25\n"}}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  std::vector<std::string> scales;
  std::istringstream out(outcome.output);
  for (std::string line; std::getline(out, line);) {
    if (line.rfind("measured page scale ", 0) == 0) {
      scales.push_back(line);
    }
  }
  ASSERT_EQ(scales.size(), 5u) << outcome.output;
  // The chrome's text is drawn at the same size: 96 dots an inch times the
  // factor, in the toolkit's 1024ths.
  for (std::size_t i : {0u, 1u}) {
    EXPECT_NE(scales[i].find("text at 122880"), std::string::npos) << scales[i];
  }
  for (std::size_t i : {2u, 3u}) {
    EXPECT_NE(scales[i].find("text at 147456"), std::string::npos) << scales[i];
  }
  // Back at the standard size the display's own resolution holds again.
  EXPECT_NE(scales[4].find("text at 98304"), std::string::npos) << scales[4];
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

// One component of a "#rrggbb" colour.
int component(const std::string& colour, int index) {
  return std::stoi(colour.substr(1 + 2 * index, 2), nullptr, 16);
}

TEST_F(EndToEndTest, TheChromeTakesTheDesktopsDarkStyleAndTheHeaderStaysThePapersBlue) {
  // The colours the window draws at three points over an article that
  // failed to load, in the style the desktop asks for: the header, the
  // failure panel's background, the action bar's.
  auto coloursInStyle = [this](const std::string& style, Outcome& outcome) {
    outcome =
        play({.journey = "launch\nstyle system\nstop-site\nclick " + kArticle +
                         "\nawait fail 2 page\nmeasure colour 150 20\nmeasure colour 195 150\n"
                         "measure colour 195 735\n",
              .arguments = {"--window-size", "400x760"},
              .environment = {{"ADW_DEBUG_COLOR_SCHEME", style}}});
    std::vector<std::string> colours;
    std::istringstream out(outcome.output);
    for (std::string line; std::getline(out, line);) {
      if (line.rfind("measured colour ", 0) == 0) {
        colours.push_back(line.substr(line.rfind(' ') + 1));
      }
    }
    return colours;
  };
  Outcome light;
  std::vector<std::string> inLight = coloursInStyle("prefer-light", light);
  ASSERT_EQ(light.status, 0) << light.output;
  Outcome dark;
  std::vector<std::string> inDark = coloursInStyle("prefer-dark", dark);
  ASSERT_EQ(dark.status, 0) << dark.output;
  ASSERT_EQ(inLight.size(), 3u) << light.output;
  ASSERT_EQ(inDark.size(), 3u) << dark.output;
  auto brightness = [](const std::string& colour) {
    return (component(colour, 0) + component(colour, 1) + component(colour, 2)) / 3;
  };
  // The header is the paper's blue in both.
  EXPECT_EQ(inLight[0], inDark[0]);
  EXPECT_GT(component(inDark[0], 2), component(inDark[0], 0) + 40) << inDark[0];
  // The failure panel and the action bar are light in the light style and
  // dark in the dark one.
  for (std::size_t i : {1u, 2u}) {
    EXPECT_GT(brightness(inLight[i]), 200) << inLight[i];
    EXPECT_LT(brightness(inDark[i]), 80) << inDark[i];
  }
}

}  // namespace
}  // namespace fjordpost::gtktest

namespace fjordpost::gtktest {
namespace {

// What the demo's service backend took, as it wrote it when the app ended.
std::vector<nlohmann::json> backendRequests(const Outcome& outcome, const std::string& path) {
  std::vector<nlohmann::json> found;
  std::ifstream in(outcome.folder / "backend.log");
  std::string line;
  while (std::getline(in, line)) {
    nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_object() && entry.value("path", "") == path && entry.value("status", 0) == 200) {
      found.push_back(entry);
    }
  }
  return found;
}

TEST_F(EndToEndTest, TheClosedEventAndTheLastScreenViewsReachTheBackendBeforeTheAppEnds) {
  Outcome outcome = play({.journey = "launch\nclick " + kArticle +
                                     "\nawait finish 2 page\nawait screenview 2\nterminate\n",
                          .arguments = {"--backend-log", "backend.log"}});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output.find("left unsent"), std::string::npos) << outcome.output;

  std::vector<std::string> events;
  for (const nlohmann::json& request : backendRequests(outcome, "/audience")) {
    for (const nlohmann::json& event : nlohmann::json::parse(request["body"].get<std::string>())
                                           .value("events", nlohmann::json::array())) {
      events.push_back(event.value("event", ""));
    }
  }
  EXPECT_EQ(events, (std::vector<std::string>{"started", "closed"}));

  // Both screen views were queued for the 20-second interval, and left with
  // the last send.
  std::string hits;
  for (const char* path : {"/batch", "/collect"}) {
    for (const nlohmann::json& request : backendRequests(outcome, path)) {
      hits += request["body"].get<std::string>() + "\n";
    }
  }
  EXPECT_NE(hits.find("cd=Frontpage"), std::string::npos) << hits;
  EXPECT_NE(hits.find("cd=Article"), std::string::npos) << hits;
}

}  // namespace
}  // namespace fjordpost::gtktest
