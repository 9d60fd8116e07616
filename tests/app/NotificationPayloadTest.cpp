#include "app/NotificationPayload.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/NotificationRoute.h"

namespace fjordpost {
namespace {

using platform::ApplicationState;
using platform::Payload;

struct ReadCase {
  const char* name;
  const char* payload;
  std::optional<std::string> message;
  std::optional<std::string> url;
  std::optional<ArticleAddressRefusal> urlRefusal = std::nullopt;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class PayloadReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(PayloadReadTest, ReadsMessageAndUrl) {
  const ReadCase& c = GetParam();
  const NotificationPayload read = NotificationPayload::read(Payload::parse(c.payload));
  EXPECT_EQ(read.message, c.message);
  EXPECT_EQ(read.url, c.url);
  EXPECT_EQ(read.urlRefusal, c.urlRefusal);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PayloadReadTest,
    testing::Values(
        ReadCase{"TextAlertAndUrl", R"({"aps":{"alert":"Ny sak"},"url":"https://fp.no/a"})",
                 "Ny sak", "https://fp.no/a"},
        ReadCase{"EmptyAlertIsAMessage", R"({"aps":{"alert":""}})", "", std::nullopt},
        ReadCase{"UrlLettersAndSpacesEscaped",
                 R"({"aps":{"alert":"Ny sak"},"url":"https://fp.no/sak/blåbær og ål"})", "Ny sak",
                 "https://fp.no/sak/bl%C3%A5b%C3%A6r%20og%20%C3%A5l"},
        // A host with the paper's letters in its ASCII form, as a browser
        // asks for it; the path keeps its escapes.
        ReadCase{"UrlHostInItsAsciiForm",
                 R"({"aps":{"alert":"Ny sak"},"url":"https://blåbær.fjordpost.no/sak/1"})",
                 "Ny sak", "https://xn--blbr-roah.fjordpost.no/sak/1"},
        ReadCase{"UrlCapitalHostAndPath",
                 R"({"aps":{"alert":"m"},"url":"https://BLÅBÆR.fjordpost.no:8443/sak/blåbær?q=ø"})",
                 "m", "https://xn--blbr-roah.fjordpost.no:8443/sak/bl%C3%A5b%C3%A6r?q=%C3%B8"},
        ReadCase{"UrlHostWithoutAsciiForm",
                 R"({"aps":{"alert":"m"},"url":"https://bl%FFr.fjordpost.no/sak/1"})", "m",
                 "https://bl%FFr.fjordpost.no/sak/1", ArticleAddressRefusal::HostWithoutAsciiForm},
        ReadCase{"DictionaryAlertGivesBody",
                 R"({"aps":{"alert":{"title":"Fjordpost","body":"Ny sak"}},"url":"u"})", "Ny sak",
                 "u"},
        ReadCase{"DictionaryAlertWithoutBody", R"({"aps":{"alert":{"title":"Fjordpost"}}})",
                 std::nullopt, std::nullopt},
        ReadCase{"DictionaryAlertWithNumberBody", R"({"aps":{"alert":{"body":7}}})", std::nullopt,
                 std::nullopt},
        ReadCase{"NumberAlert", R"({"aps":{"alert":12},"url":"u"})", std::nullopt, "u"},
        ReadCase{"NullAlert", R"({"aps":{"alert":null}})", std::nullopt, std::nullopt},
        ReadCase{"NoAlert", R"({"aps":{"badge":1},"url":"u"})", std::nullopt, "u"},
        ReadCase{"NoAps", R"({"alert":"top level","url":"u"})", std::nullopt, "u"},
        ReadCase{"ApsIsText", R"({"aps":"Ny sak","url":"u"})", std::nullopt, "u"},
        ReadCase{"ApsIsArray", R"({"aps":["Ny sak"]})", std::nullopt, std::nullopt},
        ReadCase{"UrlIsNumber", R"({"aps":{"alert":"m"},"url":5})", "m", std::nullopt},
        ReadCase{"UrlIsDictionary", R"({"aps":{"alert":"m"},"url":{"href":"x"}})", "m",
                 std::nullopt},
        ReadCase{"UrlInsideApsIsIgnored", R"({"aps":{"alert":"m","url":"u"}})", "m", std::nullopt},
        ReadCase{"PayloadIsArray", R"([1,2])", std::nullopt, std::nullopt},
        ReadCase{"PayloadIsNull", R"(null)", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(PayloadDescriptionTest, IsTheJsonFormOnOneLine) {
  const Payload payload = Payload::parse(R"({"aps":{"alert":"Ny\nsak"},"url":"https://fp.no/a"})");
  EXPECT_EQ(describePayload(payload), R"({"aps":{"alert":"Ny\nsak"},"url":"https://fp.no/a"})");
}

TEST(PayloadDescriptionTest, InvalidUtf8DoesNotThrow) {
  Payload payload;
  payload["url"] = std::string("https://fp.no/\xff\xfe");
  std::string described;
  EXPECT_NO_THROW(described = describePayload(payload));
  EXPECT_NE(described.find("https://fp.no/"), std::string::npos);
}

TEST(PayloadDescriptionTest, ALongPayloadIsCutWithANoteOfWhatWasLeftOut) {
  Payload payload;
  payload["url"] = "https://fp.no/" + std::string(60000, 'a');
  const std::string described = describePayload(payload);
  const std::string whole = payload.dump();
  ASSERT_LT(described.size(), 1100u);
  EXPECT_EQ(described.substr(0, 1000), whole.substr(0, 1000));
  EXPECT_NE(described.find("... (" + std::to_string(whole.size() - 1000) + " more bytes)"),
            std::string::npos);
}

TEST(PayloadDescriptionTest, TheCutNeverSplitsACharacter) {
  std::string text = "\"";
  for (int i = 0; i < 800; ++i) text += "\xc3\xa6";
  text += "\"";
  const std::string described = describePayload(Payload::parse(text));
  // 1000 bytes would end inside the 500th character: the cut keeps 999.
  EXPECT_EQ(described.substr(0, 999), text.substr(0, 999));
  EXPECT_EQ(described.substr(999, 5), "... (");
}

TEST(PayloadDescriptionTest, APayloadDeeperThanAnyTheAppParsesIsNotWalked) {
  Payload deep = Payload::array();
  for (int i = 0; i < 100000; ++i) {
    deep = Payload::array({std::move(deep)});
  }
  EXPECT_EQ(describePayload(deep), "(payload nested too deeply to show)");
}

struct RouteCase {
  const char* name;
  std::optional<std::string> message;
  std::optional<std::string> url;
  ApplicationState state;
  const char* systemVersion;
  NotificationRoute expected;
  WaitingPushAlert waiting = WaitingPushAlert::None;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class NotificationRouteTest : public testing::TestWithParam<RouteCase> {};

TEST_P(NotificationRouteTest, Routes) {
  const RouteCase& c = GetParam();
  EXPECT_EQ(routeNotification({.message = c.message, .url = c.url, .urlRefusal = std::nullopt},
                              c.state, c.systemVersion, c.waiting),
            c.expected);
}

constexpr auto kActive = ApplicationState::Active;
constexpr auto kInactive = ApplicationState::Inactive;
constexpr auto kBackground = ApplicationState::Background;

INSTANTIATE_TEST_SUITE_P(
    Routes, NotificationRouteTest,
    testing::Values(
        RouteCase{"NoMessageWinsOverUrl", std::nullopt, "https://fp.no/a", kInactive, "9.0",
                  NotificationRoute::NoMessage},
        RouteCase{"NoUrl", "m", std::nullopt, kActive, "9.0", NotificationRoute::NoArticle},
        RouteCase{"InactiveOpens", "m", "https://fp.no/a", kInactive, "9.0",
                  NotificationRoute::OpenArticle},
        RouteCase{"BackgroundOpens", "m", "http://fp.no/a", kBackground, "7.1",
                  NotificationRoute::OpenArticle},
        RouteCase{"ActiveAsks", "m", "https://fp.no/a", kActive, "8.0.0",
                  NotificationRoute::AskInAlert},
        RouteCase{"ActiveOnOldSystemDrops", "m", "https://fp.no/a", kActive, "7.1.2",
                  NotificationRoute::DropArticle},
        RouteCase{"EmptyUrlOpensBlank", "m", "", kInactive, "9.0", NotificationRoute::OpenArticle},
        RouteCase{"FileUrlRefused", "m", "file:///etc/passwd", kInactive, "9.0",
                  NotificationRoute::RefusedArticle},
        RouteCase{"JavascriptUrlRefused", "m", "javascript:alert(1)", kActive, "9.0",
                  NotificationRoute::RefusedArticle},
        RouteCase{"DataUrlRefused", "m", "data:text/html,<b>x</b>", kInactive, "9.0",
                  NotificationRoute::RefusedArticle},
        RouteCase{"RelativeUrlRefused", "m", "/nyheter/a", kInactive, "9.0",
                  NotificationRoute::RefusedArticle},
        RouteCase{"UnparsableUrlRefused", "m", "https://fp.no/a b", kInactive, "9.0",
                  NotificationRoute::RefusedArticle},
        RouteCase{"SchemeCaseIgnored", "m", "HTTPS://fp.no/a", kInactive, "9.0",
                  NotificationRoute::OpenArticle},
        RouteCase{"UserInfoRefused", "m", "https://www.fjordpost.no@127.0.0.1:47111/phish", kActive,
                  "9.0", NotificationRoute::RefusedArticle},
        RouteCase{"UserAndPasswordRefused", "m", "https://reader:secret@www.fjordpost.no/a",
                  kInactive, "9.0", NotificationRoute::RefusedArticle},
        RouteCase{"EmptyUserInfoRefused", "m", "https://@www.fjordpost.no/a", kInactive, "9.0",
                  NotificationRoute::RefusedArticle},
        RouteCase{"AtInThePathIsNoUserInfo", "m", "https://www.fjordpost.no/@redaksjonen",
                  kInactive, "9.0", NotificationRoute::OpenArticle},
        // One push alert waits at a time: a newer push in use replaces it.
        RouteCase{"ActiveWithOneWaitingReplaces", "m", "https://fp.no/a", kActive, "9.0",
                  NotificationRoute::ReplaceAlert, WaitingPushAlert::One},
        RouteCase{"InactiveWithOneWaitingOpens", "m", "https://fp.no/a", kBackground, "9.0",
                  NotificationRoute::OpenArticle, WaitingPushAlert::One},
        RouteCase{"RefusedLeavesTheWaitingOne", "m", "file:///etc/passwd", kActive, "9.0",
                  NotificationRoute::RefusedArticle, WaitingPushAlert::One},
        RouteCase{"NoMessageLeavesTheWaitingOne", std::nullopt, "https://fp.no/a", kActive, "9.0",
                  NotificationRoute::NoMessage, WaitingPushAlert::One},
        RouteCase{"NoArticleLeavesTheWaitingOne", "m", std::nullopt, kActive, "9.0",
                  NotificationRoute::NoArticle, WaitingPushAlert::One}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

struct OutsideTextCase {
  const char* name;
  const char* payload;
  std::optional<std::string> text;
};

void PrintTo(const OutsideTextCase& c, std::ostream* os) { *os << c.name; }

class NotificationTextOutsideTest : public testing::TestWithParam<OutsideTextCase> {};

TEST_P(NotificationTextOutsideTest, IsTheMessageOnlyWhenAnArticleWouldOpen) {
  const OutsideTextCase& c = GetParam();
  EXPECT_EQ(notificationTextOutside(NotificationPayload::read(Payload::parse(c.payload))), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Payloads, NotificationTextOutsideTest,
    testing::Values(
        OutsideTextCase{"TextAlert", R"({"aps":{"alert":"Ny sak"},"url":"https://fp.no/a"})",
                        "Ny sak"},
        OutsideTextCase{"DictionaryAlertGivesItsBody",
                        R"({"aps":{"alert":{"title":"T","body":"Brua stengt"}},)"
                        R"("url":"https://fp.no/a"})",
                        "Brua stengt"},
        OutsideTextCase{"DictionaryWithoutBody",
                        R"({"aps":{"alert":{"title":"T"}},"url":"https://fp.no/a"})", std::nullopt},
        OutsideTextCase{"NoAps", R"({"url":"https://fp.no/a"})", std::nullopt},
        OutsideTextCase{"NoUrl", R"({"aps":{"alert":"Ny sak"}})", std::nullopt},
        OutsideTextCase{"FileUrl", R"({"aps":{"alert":"Ny sak"},"url":"file:///etc/passwd"})",
                        std::nullopt},
        OutsideTextCase{"EmptyUrlOpensABlankArticle", R"({"aps":{"alert":""},"url":""})", ""}),
    [](const testing::TestParamInfo<OutsideTextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fjordpost
