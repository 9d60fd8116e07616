// The paper's own pages on the real shell: the front page and the menu page,
// which the app asks for as plain http, come over https, and the
// advertising identifier goes into no page that came in cleartext, here
// one a hostile site on loopback redirects to.
#include <gtest/gtest.h>

#include <string>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);
const std::string kMenuPath = "/_vek/prod/ios/menu/index.php5";

class PapersPagesTest : public ScenarioTest {};

TEST_F(PapersPagesTest, TheFrontAndMenuPagesComeOverHttpsWithTheIdentifier) {
  Scenario scenario = {.tourSteps =
                           "wait finish 1 page\nwait finish 1 menu\n"
                           "wait-storage fpApp\nquit\n"};
  scenario.environment = {{"FJORDPOST_ADVERTISING", "on"}};
  Outcome outcome = play(scenario);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const auto front = outcome.requestsFor(kHost, "/");
  const auto menu = outcome.requestsFor(kHost, kMenuPath);
  ASSERT_EQ(front.size(), 1u);
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(front[0]["scheme"], "https");
  EXPECT_EQ(menu[0]["scheme"], "https");
  EXPECT_TRUE(front[0]["appHeader"].get<bool>());
  // The trace keeps the addresses the app asked for.
  EXPECT_TRUE(outcome.traced("load 1 page \"http://" + kHost + "\" app-header"));
  EXPECT_TRUE(outcome.traced("ask 1 page other \"http://" + kHost + "\" allow"));
  EXPECT_TRUE(outcome.traced("finish 1 page \"http://" + kHost + "/\""));
  EXPECT_TRUE(outcome.traced("finish 1 menu \"http://" + kHost + kMenuPath + "\""));
  const auto stored = outcome.output.find("tour: storage fpApp ");
  ASSERT_NE(stored, std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.substr(stored + 20, 32).size(), 32u);
}

TEST_F(PapersPagesTest, TheIdentifierGoesIntoNoPageThatCameInCleartext) {
  // A hostile page's link to a plain-http page of the paper's, which the
  // article screen loads in place: the app did not ask for it, so it comes
  // as the link says.
  const std::string cleartext = "http://" + kHost + "/nyheter/klartekst";
  Scenario scenario = {
      .tourSteps = "wait finish 1 page\nwait finish 2 page \"@site/cleartext-link\"\nclick " +
                   cleartext + "\nwait finish 2 page \"" + cleartext + "\"\nstorage fpApp\nquit\n",
      .readyLine = "finish 1 page",
      .laterCommand = {"bash", "-c",
                       "\"$FJORDPOST_APP\" \"no.fp.fpnosnarvei://$SITE/cleartext-link\""},
      .hostileSite = true};
  scenario.environment = {{"FJORDPOST_ADVERTISING", "on"}};
  Outcome outcome = play(scenario);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const auto page = outcome.requestsFor(kHost, "/nyheter/klartekst");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]["scheme"], "http");
  // The core asked, as for every page of the main site; the shell saw that
  // the page had come in cleartext.
  const auto asked = outcome.find("start 2 page \"" + cleartext + "\"");
  ASSERT_TRUE(asked);
  EXPECT_TRUE(outcome.find("script 2 page \"window.localStorage.setItem(", *asked));
  EXPECT_NE(outcome.output.find("tour: storage fpApp none\n"), std::string::npos) << outcome.output;
}

}  // namespace
}  // namespace fjordpost::gtktest
