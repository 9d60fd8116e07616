// Outside input in the forms the other tests leave out: addresses that carry
// a host under a scheme no article screen should get, navigation types the
// platform does not define, device tokens of odd lengths, page titles with
// quotes and line breaks, and payloads nested as deep as a push may carry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "platform/BoundedJson.h"
#include "platform/Payload.h"
#include "platform/Url.h"
#include "platform/sim/SimNavigationStack.h"
#include "platform/sim/SimPlatform.h"
#include "screens/MainStoryboard.h"
#include "screens/NavigationPolicy.h"

namespace fjordpost {
namespace {

using platform::NavigationType;
using platform::sim::WebViewRole;

class BadInputTest : public testing::Test {
 protected:
  BadInputTest() : storyboard_(sim_.platform()), delegate_(sim_.platform(), storyboard_) {}

  void launch() { sim_.start(delegate_, storyboard_); }

  std::size_t mark() const { return sim_.trace().size(); }
  std::vector<std::string> since(std::size_t mark) const { return sim_.trace().since(mark); }
  std::size_t stackCount() const { return sim_.stack()->count(); }

  void tap(int screen, const std::string& address, NavigationType type) {
    auto url = platform::Url::fromString(address);
    ASSERT_TRUE(url.has_value()) << address;
    sim_.webView(screen, WebViewRole::Page)->tap(*url, type);
    ASSERT_TRUE(sim_.settle());
  }

  // Declared first: it outlives the storyboard and the app.
  platform::sim::SimPlatform sim_;
  MainStoryboard storyboard_;
  AppDelegate delegate_;
};

// --- Addresses with a host under a scheme that is not the web's -----------

struct HostedAddressCase {
  const char* name;
  const char* address;
};

void PrintTo(const HostedAddressCase& c, std::ostream* os) { *os << c.name; }

class HostedNonWebAddressTest : public BadInputTest,
                                public testing::WithParamInterface<HostedAddressCase> {};

// A page's link to such an address belongs to the page, like about:blank: no
// article screen is made for it, so it never travels with the app's header,
// and nothing is handed to the system's handler.
TEST_P(HostedNonWebAddressTest, LoadsInPlaceOnTheHomeScreen) {
  const HostedAddressCase& c = GetParam();
  launch();
  const std::size_t before = mark();
  tap(1, c.address, NavigationType::LinkClicked);
  EXPECT_EQ(stackCount(), 1u);
  const auto lines = since(before);
  EXPECT_THAT(lines, testing::Contains("ask 1 page link \"" + std::string(c.address) + "\" allow"));
  EXPECT_THAT(lines, testing::Not(testing::Contains(testing::StartsWith("screen "))));
  EXPECT_THAT(lines, testing::Not(testing::Contains(testing::StartsWith("external "))));
}

TEST_P(HostedNonWebAddressTest, DecidesLikeItsHostlessForm) {
  const auto url = platform::Url::fromString(GetParam().address);
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(decideFrontPageNavigation(*url, NavigationType::LinkClicked, MenuState::Closed),
            FrontPageDecision::Allow);
  EXPECT_EQ(decideFrontPageNavigation(*url, NavigationType::LinkClicked, MenuState::Open),
            FrontPageDecision::CloseMenu);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HostedNonWebAddressTest,
    testing::Values(HostedAddressCase{"BlobWithHost", "blob://www.1235"},
                    HostedAddressCase{"DataWithMainSiteHost", "data://www.fjordpost.no/a"},
                    HostedAddressCase{"AboutWithHost", "about://fjordpost.no/x"},
                    HostedAddressCase{"CapitalDataWithHost", "DATA://example.com/"}),
    [](const testing::TestParamInfo<HostedAddressCase>& info) { return info.param.name; });

// --- Navigation types the platform does not define -------------------------

struct TypeCase {
  const char* name;
  int value;
  // What becomes of a tap on a main-site article on the home screen.
  bool opensArticle;
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class UndefinedNavigationTypeTest : public BadInputTest,
                                    public testing::WithParamInterface<TypeCase> {};

// Values above the defined ones load at once, like Other; negative ones
// follow the tap rules. Either way the web stays in the app.
TEST_P(UndefinedNavigationTypeTest, KeepsTheWebInTheApp) {
  const TypeCase& c = GetParam();
  launch();
  const auto type = static_cast<NavigationType>(c.value);
  const std::size_t before = mark();
  tap(1, "https://www.fjordpost.no/nyheter/a", type);
  EXPECT_EQ(stackCount(), c.opensArticle ? 2u : 1u);
  tap(*sim_.topScreen(), "https://example.com/b", type);
  EXPECT_THAT(since(before), testing::Not(testing::Contains(testing::StartsWith("external "))));
  EXPECT_EQ(sim_.webView(*sim_.topScreen(), WebViewRole::Page)->currentAddress(),
            "https://example.com/b");
}

INSTANTIATE_TEST_SUITE_P(
    Types, UndefinedNavigationTypeTest,
    testing::Values(TypeCase{"MinusOne", -1, true}, TypeCase{"MostNegative", -2147483647 - 1, true},
                    TypeCase{"Six", 6, false}, TypeCase{"Largest", 2147483647, false}),
    [](const testing::TestParamInfo<TypeCase>& info) { return info.param.name; });

// --- Device tokens -----------------------------------------------------------

struct TokenCase {
  const char* name;
  std::vector<std::uint8_t> token;
  std::string hex;
};

std::string repeated(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += text;
  }
  return out;
}

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class DeviceTokenTest : public BadInputTest, public testing::WithParamInterface<TokenCase> {};

TEST_P(DeviceTokenTest, ReachesTheBackendAsItsBytesAndNoLog) {
  const TokenCase& c = GetParam();
  launch();
  const std::size_t before = mark();
  sim_.registerDeviceToken(c.token);
  EXPECT_THAT(since(before), testing::ElementsAre("installation token \"" + c.hex + "\"",
                                                  "installation save", "out \"DidRegister\""));
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, DeviceTokenTest,
    testing::Values(TokenCase{"Empty", {}, ""}, TokenCase{"OneByte", {0xff}, "ff"},
                    TokenCase{"ZerosAndHighBytes", {0x00, 0x00, 0x80, 0xff}, "000080ff"},
                    TokenCase{"Long", std::vector<std::uint8_t>(100, 0xa5), repeated("a5", 100)}),
    [](const testing::TestParamInfo<TokenCase>& info) { return info.param.name; });

// --- Page titles read for sharing -------------------------------------------

struct TitleCase {
  const char* name;
  std::string title;
};

void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.name; }

class SharedTitleTest : public BadInputTest, public testing::WithParamInterface<TitleCase> {};

// The title is handed to the share sheet as plain text, exactly as the page
// gave it; nothing of it goes into a script or an address.
TEST_P(SharedTitleTest, IsSharedAsItsOwnText) {
  const TitleCase& c = GetParam();
  const std::string address = "https://www.fjordpost.no/nyheter/a";
  sim_.setPageTitle(address, c.title);
  launch();
  tap(1, address, NavigationType::LinkClicked);
  ASSERT_EQ(stackCount(), 2u);
  ASSERT_EQ(sim_.tapButton(*sim_.topScreen(), platform::sim::ReaderButton::Share),
            platform::sim::TapOutcome::Tapped);
  const auto& items = sim_.shareSheet().lastItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(std::get<std::string>(items[0]), c.title);
  EXPECT_EQ(std::get<platform::Url>(items[1]).absoluteString(), address);
}

INSTANTIATE_TEST_SUITE_P(Titles, SharedTitleTest,
                         testing::Values(TitleCase{"Quotes", "Han sa \"nei\" og 'ja'"},
                                         TitleCase{"ScriptLike", "\"); alert(1); (\""},
                                         TitleCase{"LineBreaks", "første\nandre\r\ntredje"},
                                         TitleCase{"Backslashes", "C:\\\\fjord\\"},
                                         TitleCase{"Long", std::string(20000, 'x')}),
                         [](const testing::TestParamInfo<TitleCase>& info) {
                           return info.param.name;
                         });

// --- Payload depth -----------------------------------------------------------

// A push service carries at most 4 KB, so a payload nests at most about two
// thousand levels deep; the app reads and logs it like any other and opens
// nothing.
TEST_F(BadInputTest, DeepestPayloadAPushCanCarryOpensNothing) {
  launch();
  // The deepest payload any entry point parses is printed whole.
  const std::size_t depth = platform::kJsonMaxDepth;
  const std::string text = std::string(depth, '[') + std::string(depth, ']');
  const platform::BoundedJson parsed =
      platform::parseBoundedJson(text, platform::kPushPayloadLimits);
  ASSERT_TRUE(parsed);
  std::size_t before = mark();
  sim_.receiveRemoteNotification(*parsed.value);
  ASSERT_TRUE(sim_.settle());
  EXPECT_THAT(since(before),
              testing::ElementsAre("out \"" + text + "\"", "out \"no message in push\""));
  // One built deeper by hand (no entry point makes one) is not walked.
  const std::string deeper = std::string(10000, '[') + std::string(10000, ']');
  before = mark();
  sim_.receiveRemoteNotification(platform::Payload::parse(deeper));
  ASSERT_TRUE(sim_.settle());
  EXPECT_THAT(since(before), testing::ElementsAre("out \"(payload nested too deeply to show)\"",
                                                  "out \"no message in push\""));
  EXPECT_EQ(stackCount(), 1u);
}

}  // namespace
}  // namespace fjordpost
