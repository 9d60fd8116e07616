#include "platform/gtk/ShellOptions.h"

#include <gtest/gtest.h>

namespace platform::gtk {
namespace {

ShellOptions parsed(std::vector<std::string> arguments) {
  auto result = parseShellOptions(arguments);
  EXPECT_TRUE(std::holds_alternative<ShellOptions>(result));
  return std::holds_alternative<ShellOptions>(result) ? std::get<ShellOptions>(result)
                                                      : ShellOptions{};
}

std::string refused(std::vector<std::string> arguments) {
  auto result = parseShellOptions(arguments);
  EXPECT_TRUE(std::holds_alternative<ShellOptionsError>(result));
  return std::holds_alternative<ShellOptionsError>(result)
             ? std::get<ShellOptionsError>(result).message
             : "";
}

TEST(ShellOptionsTest, AnAddressAloneIsADeepLink) {
  ShellOptions options = parsed({"no.fp.fpnosnarvei://https://www.fjordpost.no/sak/1"});
  EXPECT_EQ(options.address, "no.fp.fpnosnarvei://https://www.fjordpost.no/sak/1");
  EXPECT_FALSE(options.push);
  EXPECT_FALSE(options.demo);
}

TEST(ShellOptionsTest, TheDemoWithItsFilesAndSettings) {
  ShellOptions options =
      parsed({"--demo", "--tour", "shots", "--trace", "t.txt", "--demo-log", "r.log",
              "--system-version", "8.0", "--network", "offline", "--window-size", "760x400"});
  EXPECT_TRUE(options.demo);
  EXPECT_EQ(options.tour, std::filesystem::path("shots"));
  EXPECT_EQ(options.trace, std::filesystem::path("t.txt"));
  EXPECT_EQ(options.demoLog, std::filesystem::path("r.log"));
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
  // The tour drives the demo site only, never the newspaper's real one.
  EXPECT_NE(refused({"--tour", "shots"}), "");
}

}  // namespace
}  // namespace platform::gtk
