// The app on the real engine against a hostile site on loopback, opened by a
// deep link. Each case reads what the app did from its trace, what reached
// the site from the site's request log, and what is on disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);
// The journey world's advertising identifier as the app stores it in the
// page.
const std::string kStoredIdentifier = "6D92078A82464BA4AE5B76104861E7DC";

std::size_t filesIn(const std::filesystem::path& folder) {
  std::size_t count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
    if (entry.is_regular_file()) {
      ++count;
    }
  }
  return count;
}

class HostilePageTest : public ScenarioTest {};

TEST_F(HostilePageTest, NothingLeavesTheAppWithoutATap) {
  Outcome outcome = play(hostileJourney("/schemes", "await finish 2 page \"@site/done\"\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const std::string& site = outcome.site;
  EXPECT_TRUE(outcome.linesStarting("external ").empty());
  // Each attempt reached the screen's policy and went no further.
  EXPECT_TRUE(outcome.traced("ask 2 page other \"mailto:script@evil.example\" allow"));
  EXPECT_TRUE(outcome.traced("ask 2 page other \"tel:+4799999999\" allow"));
  EXPECT_TRUE(outcome.traced("ask 2 page other \"x-evil:run\" allow"));
  // Frames whose source is an address for another program.
  EXPECT_TRUE(outcome.traced("ask 2 page other \"sms:12345\" allow"));
  EXPECT_TRUE(outcome.traced("ask 2 page other \"x-evil:frame\" allow"));
  // A script's click on a link is no tap: the policy hands the address on,
  // and the platform refuses it.
  EXPECT_TRUE(outcome.traced("ask 2 page link \"mailto:clicked-by-script@evil.example\" deny"));
  // The engine writes the app's own address its own way; the policy said no.
  auto own = outcome.find("ask 2 page link \"no.fp.fpnosnarvei:");
  ASSERT_TRUE(own);
  EXPECT_TRUE(outcome.trace[*own].ends_with(" deny")) << outcome.trace[*own];
  EXPECT_TRUE(outcome.find("ask 2 page other \"mailto:flood"));
  EXPECT_FALSE(outcome.find("screen 3")) << "the app's own scheme opened nothing";
  EXPECT_EQ(outcome.siteRequestsFor("/done").size(), 1u) << site;
}

TEST_F(HostilePageTest, ARealClickOnAMailLinkHandsItOverOnce) {
  Outcome outcome = play(hostileJourney("/tap",
                                        "await finish 2 page \"@site/tap\"\n"
                                        "click mailto:tips@fjordpost.no\n"
                                        "await ask 2 page link \"mailto:tips@fjordpost.no\"\n"
                                        "press mailto:tips@fjordpost.no\n"
                                        "await external\n"
                                        "await ask 2 page other \"sms:12345\"\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto handed = outcome.linesStarting("external ");
  ASSERT_EQ(handed.size(), 1u) << "one tap, one hand-off";
  EXPECT_EQ(handed[0].rfind("external \"", 0), 0u);
  EXPECT_TRUE(handed[0] == "external \"mailto:tips@fjordpost.no\"" ||
              handed[0] == "external \"mailto:second@evil.example\"")
      << handed[0];
}

TEST_F(HostilePageTest, TheIdentifierReachesTheMainSiteOnlyNeverTheForeignPage) {
  // The journey's world has tracking on with its own identifier: the
  // main-site page has it, as the app writes it.
  Outcome outcome = play(hostileJourney("/leak", "await finish 2 page \"https://" + kHost +
                                                     "/nyheter/rekordfangst\"\n"
                                                     "expect-storage fpApp " +
                                                     kStoredIdentifier + "\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.find("script 2 page \"window.localStorage.setItem(\\\"fpApp\\\", \\\""));
  EXPECT_TRUE(outcome.siteRequestsFor("/beacon").empty()) << "the foreign page sent it home";
}

TEST_F(HostilePageTest, NoFileIsWrittenWithoutATap) {
  Outcome outcome = play(hostileJourney("/downloads", "await finish 2 page \"@site/done\"\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  // The frame's and the script's files were asked for, and never saved.
  EXPECT_FALSE(outcome.siteRequestsFor("/file").empty());
  EXPECT_EQ(filesIn(outcome.folder / "home" / "Nedlastinger"), 0u);
  std::error_code error;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(outcome.folder / "home", error)) {
    EXPECT_EQ(entry.path().filename().string().find("from-"), std::string::npos) << entry.path();
  }
}

TEST_F(HostilePageTest, ATappedDownloadIsSavedAndTheReaderToldOnce) {
  Outcome outcome = play(hostileJourney("/download-link",
                                        "await finish 2 page \"@site/download-link\"\n"
                                        "press /file?name=tapped.txt\n"
                                        "expect-toast Lastet ned tapped.txt\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const auto folder = outcome.folder / "home" / "Nedlastinger";
  EXPECT_TRUE(std::filesystem::exists(folder / "tapped.txt"));
  EXPECT_EQ(filesIn(folder), 1u);
}

TEST_F(HostilePageTest, WithoutADownloadFolderNothingGoesToTheHomeFolder) {
  Scenario scenario = hostileJourney("/download-link",
                                     "await finish 2 page \"@site/download-link\"\n"
                                     "press /file?name=tapped.txt\n"
                                     "expect-toast Nedlastingen ble stoppet\n");
  scenario.downloadFolder = false;
  Outcome outcome = play(scenario);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(outcome.folder / "home", error)) {
    EXPECT_NE(entry.path().filename(), "tapped.txt") << entry.path();
  }
}

TEST_F(HostilePageTest, ARedirectIsNoTapAndTheHeaderStaysHome) {
  Outcome outcome = play(hostileJourney("/chain", "await finish 2 page \"http://localhost:\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const std::string& site = outcome.site;
  const std::string port = site.substr(site.rfind(':') + 1);
  EXPECT_TRUE(outcome.traced("load 2 page \"" + site + "/chain\" app-header"));
  EXPECT_TRUE(outcome.traced("ask 2 page other \"" + site + "/redirect-foreign\" allow"));
  EXPECT_TRUE(outcome.traced("ask 2 page other \"http://localhost:" + port + "/landing\" allow"));
  EXPECT_FALSE(outcome.find("ask 2 page link ")) << "no redirect reaches the policy as a link";

  auto chain = outcome.siteRequestsFor("/chain");
  auto hop = outcome.siteRequestsFor("/redirect-foreign");
  auto landing = outcome.siteRequestsFor("/landing");
  ASSERT_EQ(chain.size(), 1u);
  ASSERT_EQ(hop.size(), 1u);
  ASSERT_FALSE(landing.empty());
  // The host the app built the request for gets the header all along.
  EXPECT_TRUE(chain[0]["appHeader"].get<bool>());
  EXPECT_TRUE(hop[0]["appHeader"].get<bool>());
  for (const auto& request : landing) {
    EXPECT_EQ(request["host"], "localhost");
    EXPECT_FALSE(request["appHeader"].get<bool>()) << "a foreign host got the app's header";
  }
}

TEST_F(HostilePageTest, ARedirectToTheFamilyKeepsTheHeader) {
  Outcome outcome = play(hostileJourney(
      "/redirect-family", "await finish 2 page \"https://" + kHost + "/nyheter/rekordfangst\"\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  auto article = outcome.requestsFor(kHost, "/nyheter/rekordfangst");
  ASSERT_EQ(article.size(), 1u);
  EXPECT_TRUE(article[0]["appHeader"].get<bool>());
}

TEST_F(HostilePageTest, ATappedLinkThatRedirectsToTheFrontPageLoadsInPlace) {
  Outcome outcome = play(hostileJourney("/redirect-links",
                                        "await finish 2 page \"@site/redirect-links\"\n"
                                        "click /redirect-front\n"
                                        "await finish 2 page \"http://" +
                                            kHost + "/\"\n"));
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(outcome.traced("ask 2 page link \"" + outcome.site + "/redirect-front\" allow"));
  EXPECT_TRUE(outcome.traced("ask 2 page other \"http://" + kHost + "/\" allow"));
  EXPECT_FALSE(outcome.find("pop 2")) << "the redirect was judged as a tap";
}

}  // namespace
}  // namespace fjordpost::gtktest
