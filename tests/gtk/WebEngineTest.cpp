#include "platform/gtk/engine/WebEngine.h"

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
        AgentCase{"Delete", "Mozilla/5.0\x7f", false},
        // The header's own form, which is all the engine takes (it keeps
        // the agent it had for anything else).
        AgentCase{"ProductsAndComments",
                  "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)", true},
        AgentCase{"NestedAndEscapedComment", "Fjord/1 (a (b) \\) c) Post", true},
        AgentCase{"CommentAgainstTheProduct", "Fjord/1(a)Post/2", true},
        AgentCase{"BlankFirst", " Fjord/1", false}, AgentCase{"BlankLast", "Fjord/1 ", false},
        AgentCase{"CommentFirst", "(a) Fjord/1", false},
        AgentCase{"UnclosedComment", "Fjord/1 (a", false},
        AgentCase{"UnopenedComment", "Fjord/1 a)", false},
        AgentCase{"NoVersionAfterTheSlash", "Fjord/", false},
        AgentCase{"TwoVersions", "Fjord/1/2", false},
        AgentCase{"MarkupOutsideAComment", "Fjord/1 <b>", false},
        AgentCase{"QuotesOutsideAComment", "Fjord/1 \"a\"", false},
        AgentCase{"LetterOutsideAsciiInAProduct", "Fjordp\u00f8st/1", false},
        AgentCase{"LetterOutsideLatin1", "Fjord/1 (\u20ac)", false},
        AgentCase{"NotUtf8", "Fjord/1 (\xff)", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
