#include "platform/gtk/WebEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::gtk {
namespace {

struct AgentCase {
  const char* name;
  std::string agent;
  bool sendable;
};

class SendableUserAgentTest : public ::testing::TestWithParam<AgentCase> {};

// The agent goes out as a request header's value: one line, bounded, and
// never empty (the engine would put its own in its place).
TEST_P(SendableUserAgentTest, OnlyOneBoundedLineIsSentAsItStands) {
  EXPECT_EQ(WebEngine::isSendableUserAgent(GetParam().agent), GetParam().sendable);
}

INSTANTIATE_TEST_SUITE_P(
    Agents, SendableUserAgentTest,
    ::testing::Values(
        AgentCase{"Plain", "Mozilla/5.0 (Reader; Fjord)", true},
        AgentCase{"LettersOutsideAscii", "Fjordpost/1.0 (blåbær)", true},
        AgentCase{"LongestThereIs", std::string(WebEngine::kLongestUserAgent, 'a'), true},
        AgentCase{"Empty", "", false},
        AgentCase{"TooLong", std::string(WebEngine::kLongestUserAgent + 1, 'a'), false},
        AgentCase{"LineBreak", "Mozilla/5.0\r\nX-Injected: yes", false},
        AgentCase{"Tab", "Mozilla/5.0\t(Reader)", false},
        AgentCase{"NulByte", std::string("Mozilla\0/5.0", 12), false},
        AgentCase{"Delete", "Mozilla/5.0\x7f", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
