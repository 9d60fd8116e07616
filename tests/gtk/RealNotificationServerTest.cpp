// The app's desktop notifications on dunst, a real notification server,
// where the other end-to-end tests have a stand-in: what dunst took, showed
// and kept is read back from dunst itself (its script hook, its history and
// dunstctl), and the reader's choice is dunstctl's default action.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"
#include "fjordpost/Settings.h"

namespace fjordpost::gtktest {
namespace {

const std::string kHost(settings::siteWebHost);

std::string payload(const std::string& alert, const std::string& path) {
  return nlohmann::json{{"aps", {{"alert", alert}}}, {"url", "https://" + kHost + path}}.dump();
}

std::vector<std::string> fileLines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    out.push_back(line);
  }
  return out;
}

// Dunst's history as `dunstctl history` writes it: one object per
// notification, each field a {"type", "data"} pair.
std::vector<nlohmann::json> history(const std::filesystem::path& file) {
  std::ifstream in(file);
  nlohmann::json read = nlohmann::json::parse(in, nullptr, false);
  if (read.is_discarded() || !read.contains("data") || read["data"].empty()) {
    return {};
  }
  return read["data"][0].get<std::vector<nlohmann::json>>();
}

class RealNotificationServerTest : public ScenarioTest {
 protected:
  void SetUp() override {
    if (std::system("command -v dunst >/dev/null 2>&1 && command -v dunstctl >/dev/null 2>&1") !=
        0) {
      GTEST_SKIP() << "dunst is not installed (scripts/install-deps)";
    }
  }
};

// The receiver with no window: every push is a desktop notification. Each
// step waits for dunst to have taken the one before, so that an update
// always finds the notification it replaces on the server.
TEST_F(RealNotificationServerTest, OneNotificationPerSequenceReplacedWithdrawnAndChosen) {
  const std::string ferry = payload("Ferja er i rute", "/nyheter/ferja-tilbake");
  const std::string ferryLater = payload("Ferja er forsinket", "/nyheter/ferja-forsinket");
  const std::string bridge = payload("Brua er stengt", "/nyheter/brua");
  // The desktop's side: marks each notification dunst has taken, waits for
  // the withdrawal to leave one shown, then picks that one, and tells the
  // journey once the app has opened its article.
  const std::string desktop =
      "taken() { [ -f dunst-shown.log ] && wc -l <dunst-shown.log || echo 0; }\n"
      "upto() { for i in $(seq 1 600); do [ \"$(taken)\" -ge \"$1\" ] && return 0; sleep 0.1; "
      "done; return 1; }\n"
      "upto 1 && touch shown.1 && upto 2 && touch shown.2 && upto 3 && touch shown.3 || exit 1\n"
      "for i in $(seq 1 600); do\n"
      "  [ \"$(dunstctl count displayed)\" = 1 ] && [ \"$(dunstctl count history)\" = 1 ] && "
      "break\n"
      "  sleep 0.1\n"
      "done\n"
      "dunstctl count displayed >withdrawn.displayed\n"
      "dunstctl history >withdrawn.history\n"
      "dunstctl action 0\n"
      "for i in $(seq 1 600); do grep -q '^finish 3 page ' trace.txt && break; sleep 0.1; done\n"
      "touch chosen\n";
  Outcome outcome =
      play({.journey = "launch\nexpect receiver on\nexpect-windowless\npublish-as ferja " + ferry +
                       "\nwait-file shown.1\npublish-as ferja " + ferryLater +
                       "\nwait-file shown.2\npublish-as brua " + bridge +
                       "\nwait-file shown.3\nwithdraw brua\nwait-file chosen\n"
                       "expect screenview 3 \"Notification open\"\nquit\n",
            .arguments = {"--background"},
            .readyLine = "receiver on",
            .laterCommand = {"bash", "desktop.sh"},
            .files = {{"home/config/fjordpost/receive-when-closed", ""}, {"desktop.sh", desktop}},
            .dunst = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;

  // What dunst took: the update under the first one's id, the other apart.
  std::vector<std::string> shown = fileLines(outcome.folder / "dunst-shown.log");
  ASSERT_EQ(shown.size(), 3u);
  auto id = [](const std::string& line) { return line.substr(0, line.find('\t')); };
  auto body = [](const std::string& line) { return line.substr(line.find('\t') + 1); };
  EXPECT_EQ(body(shown[0]), "Ferja er i rute");
  EXPECT_EQ(body(shown[1]), "Ferja er forsinket");
  EXPECT_EQ(id(shown[1]), id(shown[0])) << "the update replaced the first";
  EXPECT_EQ(body(shown[2]), "Brua er stengt");
  EXPECT_NE(id(shown[2]), id(shown[0]));

  // The withdrawal took the bridge's notification off the screen into the
  // history; the ferry's update alone was left showing.
  EXPECT_EQ(fileLines(outcome.folder / "withdrawn.displayed"), std::vector<std::string>{"1"});
  std::vector<nlohmann::json> withdrawn = history(outcome.folder / "withdrawn.history");
  ASSERT_EQ(withdrawn.size(), 1u);
  EXPECT_EQ(withdrawn[0]["body"]["data"], "Brua er stengt");
  EXPECT_EQ(std::to_string(withdrawn[0]["id"]["data"].get<int>()), id(shown[2]));

  // Its default action opened the update's article. Dunst leaves a
  // notification up after `dunstctl action` (a click would close it), and
  // the app takes none back for being chosen: two notifications in all for
  // three pushes, one still showing.
  EXPECT_TRUE(outcome.traced("screenview 3 \"Notification open\""));
  EXPECT_TRUE(
      outcome.traced("load 3 page \"https://" + kHost + "/nyheter/ferja-forsinket\" app-header"));
  EXPECT_FALSE(outcome.find("load 3 page \"https://" + kHost + "/nyheter/ferja-tilbake\""));
  EXPECT_EQ(fileLines(outcome.folder / "dunst-displayed.txt"), std::vector<std::string>{"1"});
  std::vector<nlohmann::json> kept = history(outcome.folder / "dunst-history.json");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0]["summary"]["data"], "Fjordpost");
}

}  // namespace
}  // namespace fjordpost::gtktest
