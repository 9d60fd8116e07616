#include "platform/gtk/ShellOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform::gtk {
namespace {

// The test shell's command line, which is the app's with its drivers'
// options.
ShellOptions parsed(std::vector<std::string> arguments) {
  auto result = parseShellOptions(arguments, ShellProgram::TestShell);
  EXPECT_TRUE(std::holds_alternative<ShellOptions>(result));
  return std::holds_alternative<ShellOptions>(result) ? std::get<ShellOptions>(result)
                                                      : ShellOptions{};
}

ShellOptionsError answered(std::vector<std::string> arguments,
                           ShellProgram program = ShellProgram::TestShell) {
  auto result = parseShellOptions(arguments, program);
  EXPECT_TRUE(std::holds_alternative<ShellOptionsError>(result));
  return std::holds_alternative<ShellOptionsError>(result) ? std::get<ShellOptionsError>(result)
                                                           : ShellOptionsError{};
}

std::string refused(std::vector<std::string> arguments,
                    ShellProgram program = ShellProgram::TestShell) {
  ShellOptionsError answer = answered(arguments, program);
  EXPECT_EQ(answer.kind, ShellOptionsError::Kind::Refused);
  return answer.message;
}

TEST(ShellOptionsTest, AnAddressAloneIsADeepLink) {
  ShellOptions options = parsed({"no.fp.fpnosnarvei://https://www.fjordpost.no/sak/1"});
  EXPECT_EQ(options.address, "no.fp.fpnosnarvei://https://www.fjordpost.no/sak/1");
  EXPECT_FALSE(options.push);
  EXPECT_FALSE(options.demo);
}

TEST(ShellOptionsTest, TheDemoWithItsFilesAndSettings) {
  ShellOptions options =
      parsed({"--demo", "--journey", "tour.journey", "--shots", "shots", "--trace", "t.txt",
              "--demo-log", "r.log", "--backend-log", "b.log", "--system-version", "8.0",
              "--network", "offline", "--window-size", "760x400"});
  EXPECT_TRUE(options.demo);
  EXPECT_EQ(options.journey, "tour.journey");
  EXPECT_EQ(options.shots, std::filesystem::path("shots"));
  EXPECT_EQ(options.trace, std::filesystem::path("t.txt"));
  EXPECT_EQ(options.demoLog, std::filesystem::path("r.log"));
  EXPECT_EQ(options.backendLog, std::filesystem::path("b.log"));
  EXPECT_EQ(options.systemVersion, "8.0");
  EXPECT_EQ(options.network, NetworkCondition::Offline);
  EXPECT_EQ(options.windowSize, std::make_pair(760, 400));
}

TEST(ShellOptionsTest, APushFileForTheRunningApp) {
  EXPECT_EQ(parsed({"--push", "payload.json"}).push, std::filesystem::path("payload.json"));
}

TEST(ShellOptionsTest, WrongArgumentsAreRefusedWithAReason) {
  EXPECT_NE(refused({"--network", "sometimes"}), "");
  EXPECT_NE(refused({"--window-size", "big"}), "");
  EXPECT_NE(refused({"--window-size", "10x10"}), "");
  EXPECT_NE(refused({"--no-such-option"}), "");
  // Journeys drive the demo site only, never the newspaper's real one;
  // shots are a journey's.
  EXPECT_NE(refused({"--journey", "tour.journey"}), "");
  EXPECT_NE(refused({"--demo", "--shots", "shots"}), "");
}

// The installed app takes what a reader may ask for; the drivers' options
// and the demo's request logs are unknown to it, whatever else is given.
TEST(ShellOptionsTest, TheAppTakesNoneOfTheTestShellsOptions) {
  const std::vector<std::string> testShellOnly[] = {
      {"--demo", "--journey", "tour.journey"}, {"--demo", "--journey", "-"},
      {"--demo", "--shots", "shots"},          {"--demo", "--demo-log", "r.log"},
      {"--demo", "--backend-log", "b.log"},
  };
  for (const std::vector<std::string>& arguments : testShellOnly) {
    SCOPED_TRACE(arguments[1]);
    EXPECT_NE(refused(arguments, ShellProgram::App).find("not expected: " + arguments[1]),
              std::string::npos);
  }
  auto app = parseShellOptions({"--demo", "--trace", "t.txt", "--window-size", "760x400"},
                               ShellProgram::App);
  ASSERT_TRUE(std::holds_alternative<ShellOptions>(app));
  EXPECT_TRUE(std::get<ShellOptions>(app).demo);
  EXPECT_EQ(answered({"--help"}, ShellProgram::App).message.find("--journey"), std::string::npos);
}

TEST(ShellOptionsTest, HelpAndVersionAreAnswersNotRefusals) {
  ShellOptionsError help = answered({"--help"});
  EXPECT_EQ(help.kind, ShellOptionsError::Kind::Help);
  EXPECT_NE(help.message.find("--demo"), std::string::npos);
  ShellOptionsError version = answered({"--demo", "--version"});
  EXPECT_EQ(version.kind, ShellOptionsError::Kind::Version);
  EXPECT_EQ(version.message.rfind("fjordpost ", 0), 0u);
}

// What main() answers without starting the toolkit: the text, where it goes
// and the status.
TEST(ShellOptionsTest, AnswersWithoutADisplay) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::optional<int> status;
    const char* out;  // a part of standard output
    const char* err;  // a part of standard error
  };
  const Case cases[] = {
      {"help", {"--help"}, 0, "--window-size", ""},
      {"version", {"--version"}, 0, "fjordpost ", ""},
      {"unknown option", {"--no-such-option"}, 2, "", "--no-such-option"},
      {"bad value", {"--network", "sometimes"}, 2, "", "fjordpost --help"},
      {"journey without demo", {"--journey", "tour.journey"}, 2, "", "needs --demo"},
      {"shots without journey", {"--demo", "--shots", "shots"}, 2, "", "needs --journey"},
      {"a run", {"--demo"}, std::nullopt, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    ASSERT_TRUE(out && err);
    EXPECT_EQ(answerWithoutDisplay(c.arguments, ShellProgram::TestShell, out, err), c.status);
    auto text = [](std::FILE* file) {
      std::string read(1 << 16, '\0');
      std::rewind(file);
      read.resize(std::fread(read.data(), 1, read.size(), file));
      std::fclose(file);
      return read;
    };
    std::string outText = text(out);
    std::string errText = text(err);
    EXPECT_NE(outText.find(c.out), std::string::npos) << outText;
    EXPECT_NE(errText.find(c.err), std::string::npos) << errText;
    if (!c.status) {
      EXPECT_EQ(outText + errText, "");
    }
  }
}

}  // namespace
}  // namespace platform::gtk
