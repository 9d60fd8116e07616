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
// The journey world's advertising identifier as the app stores it in the
// page.
const std::string kStoredIdentifier = "6D92078A82464BA4AE5B76104861E7DC";

class PapersPagesTest : public ScenarioTest {};

TEST_F(PapersPagesTest, TheFrontAndMenuPagesComeOverHttpsWithTheIdentifier) {
  Outcome outcome = play({.journey = "launch\nexpect-storage fpApp " + kStoredIdentifier + "\n"});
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
}

TEST_F(PapersPagesTest, TheIdentifierGoesIntoNoPageThatCameInCleartext) {
  // A hostile page's link to a plain-http page of the paper's, which the
  // article screen loads in place: the app did not ask for it, so it comes
  // as the link says.
  const std::string cleartext = "http://" + kHost + "/nyheter/klartekst";
  Outcome outcome = play(
      hostileJourney("/cleartext-link", "await finish 2 page \"@site/cleartext-link\"\nclick " +
                                            cleartext + "\nawait finish 2 page \"" + cleartext +
                                            "\"\nexpect-no-storage fpApp\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const auto page = outcome.requestsFor(kHost, "/nyheter/klartekst");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]["scheme"], "http");
  // The core asked, as for every page of the main site; the shell saw that
  // the page had come in cleartext.
  const auto asked = outcome.find("start 2 page \"" + cleartext + "\"");
  ASSERT_TRUE(asked);
  EXPECT_TRUE(outcome.find("script 2 page \"window.localStorage.setItem(", *asked));
}

}  // namespace
}  // namespace fjordpost::gtktest
