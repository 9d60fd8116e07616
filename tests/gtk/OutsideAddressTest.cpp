// Addresses and payloads handed to the app from outside that it refuses: a
// deep link or push address that names a user before a host (a page on the
// host after the "@" that reads as the paper's), a link for another scheme.
// Each is the command's status 2 and one line, and nothing reaches the
// hostile site on loopback, also by the paths that bypass the command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Scenario.h"

namespace fjordpost::gtktest {
namespace {

struct CommandCase {
  const char* name;
  std::string argument;
  std::string line;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class RefusedCommandTest : public testing::TestWithParam<CommandCase> {
 protected:
  void TearDown() override {
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  std::filesystem::path folder_ =
      std::filesystem::temp_directory_path() / ("fjordpost-refused-" + std::to_string(::getpid()));
};

// Refused by the command itself, before any instance starts: no display is
// needed, and none is given.
TEST_P(RefusedCommandTest, IsStatusTwoAndOneLineWithControlCharactersEscaped) {
  const CommandCase& c = GetParam();
  std::filesystem::create_directories(folder_);
  const std::filesystem::path argument = folder_ / "argument";
  std::ofstream(argument, std::ios::binary) << c.argument;
  const std::filesystem::path err = folder_ / "err";
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY '" + std::string(FJORDPOST_APP) +
                              "' \"$(cat '" + argument.string() + "')\" >/dev/null 2>'" +
                              err.string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(err);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), c.line + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Links, RefusedCommandTest,
    testing::Values(
        CommandCase{"JavascriptAddress", "javascript:alert(1)",
                    "fjordpost: link refused: not a link for the app (no.fp.fpnosnarvei://...): "
                    "javascript:alert(1)"},
        CommandCase{"FileArticle", "no.fp.fpnosnarvei://file:///etc/passwd",
                    "fjordpost: link refused: the article address is not an http or https "
                    "address: no.fp.fpnosnarvei://file:///etc/passwd"},
        CommandCase{"UserInfoArticle",
                    "no.fp.fpnosnarvei://https://www.fjordpost.no@127.0.0.1:47111/phish",
                    "fjordpost: link refused: the article address names a user before its host: "
                    "no.fp.fpnosnarvei://https://www.fjordpost.no@127.0.0.1:47111/phish"},
        CommandCase{"ArticleHostWithoutAsciiForm",
                    "no.fp.fpnosnarvei://https://bl%FFr.fjordpost.no/sak/1",
                    "fjordpost: link refused: the article address's host has no ASCII form: "
                    "no.fp.fpnosnarvei://https://bl%FFr.fjordpost.no/sak/1"},
        CommandCase{"LineBreakInAnAddress", "no.fp.fpnosnarvei://javascript:x\nfjordpost: opened",
                    "fjordpost: not an address: no.fp.fpnosnarvei://javascript:x\\nfjordpost: "
                    "opened"},
        CommandCase{"TerminalEscapeInAnOption", "--\x1b[2Jx",
                    "fjordpost: The following argument was not expected: --\\x1b[2Jx (try "
                    "'fjordpost --help')"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

class UserInfoTest : public ScenarioTest {};

TEST_F(UserInfoTest, ALinkOrPushNamingAUserBeforeAHostReachesNoHost) {
  // The running app is handed each by the command, and the push also by the
  // desktop notification's action, which no command checks.
  const std::string later =
      "h=${SITE#http://}\n"
      "\"$FJORDPOST_APP\" \"no.fp.fpnosnarvei://http://www.fjordpost.no@$h/phish\"\n"
      "echo \"later status $?\"\n"
      "printf '{\"aps\":{\"alert\":\"Phish\"},\"url\":\"http://www.fjordpost.no@%s/phish-push\"}'"
      " \"$h\" >phish.json\n"
      "\"$FJORDPOST_APP\" --push phish.json\n"
      "echo \"later status $?\"\n"
      "gdbus call --session --dest no.fp.fjordpost --object-path /no/fp/fjordpost --method "
      "org.freedesktop.Application.ActivateAction open-push \"[<'$(cat phish.json)'>]\" {}\n";
  Outcome outcome = play({.journey = "launch\nawait out \"{\\\"aps\\\":{\\\"alert\\\":"
                                     "\\\"Phish\\\"\n",
                          .readyLine = "finish 1 page",
                          .laterCommand = {"bash", "-c", later},
                          .hostileSite = true});
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const std::string host = outcome.site.substr(outcome.site.find("//") + 2);
  EXPECT_NE(outcome.output.find("fjordpost: link refused: the article address names a user "
                                "before its host: no.fp.fpnosnarvei://http://www.fjordpost.no@" +
                                host + "/phish\nlater status 2\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("fjordpost: push payload refused: the article address names a "
                                "user before its host\nlater status 2\n"),
            std::string::npos)
      << outcome.output;
  EXPECT_TRUE(outcome.siteRequests.empty()) << outcome.siteRequests.front().dump();
  EXPECT_FALSE(outcome.find("screen 2")) << "an article screen was made for it";
  EXPECT_FALSE(outcome.find("alert ")) << "the reader was asked about it";
}

}  // namespace
}  // namespace fjordpost::gtktest
