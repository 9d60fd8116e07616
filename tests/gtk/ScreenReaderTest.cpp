// What a screen reader sees of the app: a client of the accessibility bus
// (pyatspi, `screen-reader-walk.py`) walks the running app's tree on the
// front page with the app's menu open, on an article and on a page that
// failed to load, and activates "Del" the way a screen reader's user does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);
const std::string kArticle = "https://" + kHost + "/nyheter/rekordfangst";

using Control = std::pair<std::string, std::string>;  // role, name

class ScreenReaderTest : public ScenarioTest {
 protected:
  void SetUp() override {
    // Debian's own Python: pyatspi is packaged for it, not for another one
    // found first on the path.
    if (std::system("/usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1") != 0 ||
        std::system("test -x /usr/libexec/at-spi-bus-launcher") != 0) {
      GTEST_SKIP() << "python3-pyatspi or at-spi2-core is not installed (scripts/install-deps)";
    }
  }
};

TEST_F(ScreenReaderTest, EveryControlHasARoleAndNameAndDelOpensTheShareSheet) {
  // The article is titled as the demo titles it, for the share's line. The
  // walker presses "Del" once it finds it, then marks the moment: the share
  // comes while the article loads or after, so the journey waits for it
  // beside the page's finish.
  Outcome outcome =
      play({.journey = "title " + kArticle +
                       " \"Rekordfangst ved kysten\"\nlaunch\napp-menu\n"
                       "wait-file walk.1\nclick " +
                       kArticle +
                       "\nawait finish 2 page\nawait share 2\nwait-file walk.2\n"
                       "share-respond cancel\nstop-site\nclick https://" +
                       kHost + "/nyheter/ny-skole\nawait fail 2 page\nwait-file walk.3\nquit\n",
            .arguments = {"--window-size", "400x760"},
            .readyLine = "finish 1 menu",
            .laterCommand = {"/usr/bin/python3", FJORDPOST_SCREEN_READER_WALK},
            .accessibilityBus = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  std::ifstream in(outcome.folder / "walk.json");
  nlohmann::json walk = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(walk.is_discarded()) << outcome.output;
  const std::vector<std::pair<std::string, std::vector<Control>>> moments{
      {"front",
       {{"push button", "Forsiden"},
        {"push button", "MENY"},
        {"push button", "Meny"},
        {"push button", "Hovedmeny"},
        {"menu", "Hovedmeny"},
        {"check menu item", "Motta varsler når vinduet er lukket"},
        {"menu item", "Avslutt"}}},
      {"article",
       {{"push button", "Tilbake til Forsiden"},
        {"push button", "MENY"},
        {"push button", "Meny"},
        {"push button", "Tilbake"},
        {"push button", "Frem"},
        {"push button", "Del"}}},
      {"failed", {{"push button", "Prøv igjen"}, {"push button", "Del"}}},
  };
  for (const auto& [moment, controls] : moments) {
    SCOPED_TRACE(moment);
    ASSERT_TRUE(walk.contains(moment));
    std::set<Control> found;
    for (const nlohmann::json& node : walk[moment]["found"]) {
      found.emplace(node[0].get<std::string>(), node[1].get<std::string>());
    }
    for (const Control& control : controls) {
      EXPECT_TRUE(found.contains(control)) << control.first << " \"" << control.second << "\"";
    }
    EXPECT_TRUE(walk[moment]["classNamed"].empty())
        << "named after a widget class: " << walk[moment]["classNamed"].dump();
  }
  // Activated through the accessibility bus, "Del" opened the share sheet.
  EXPECT_TRUE(outcome.traced("share 2 \"Rekordfangst ved kysten\" \"" + kArticle + "\" plain"));
}

}  // namespace
}  // namespace fjordpost::gtktest
