#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/sim/TraceFormat.h"
#include "screens/ArticleController.h"
#include "tests/app/AppFixture.h"

namespace fjordpost {
namespace {

using platform::ApplicationState;
using platform::sim::quote;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The lines by which the routing shows itself: standard output, the system
// log, article screens made and pushed, alerts and screen views.
std::vector<std::string> routingLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    for (const char* prefix : {"out ", "log ", "screen ", "push ", "alert ", "screenview "}) {
      if (line.starts_with(prefix)) {
        kept.push_back(line);
        break;
      }
    }
  }
  return kept;
}

class PushNotificationTest : public AppFixture {
 protected:
  void SetUp() override { launch(); }

  // Delivers the payload to the running app in that state; returns the
  // routing's lines.
  std::vector<std::string> receive(const char* json, ApplicationState state) {
    sim_.application().setState(state);
    const std::size_t before = mark();
    sim_.receiveRemoteNotification(payloadOf(json));
    return routingLines(since(before));
  }
};

TEST_F(PushNotificationTest, TokenReachesTheBackendAsRawBytes) {
  const std::size_t before = mark();
  const std::vector<std::uint8_t> token = {0x00, 0xde, 0xad, 0xbe, 0xef, 0x7f};
  sim_.registerDeviceToken(token);
  EXPECT_THAT(since(before), ElementsAre(R"(installation token "00deadbeef7f")",
                                         "installation save", R"(out "DidRegister")"));
  EXPECT_EQ(sim_.pushBackend().installation().deviceToken(), "00deadbeef7f");
}

TEST_F(PushNotificationTest, NoLogLineShowsTheTokenOrTheClientKey) {
  sim_.registerDeviceToken(std::vector<std::uint8_t>{0xab, 0xcd, 0xef, 0x12});
  for (const std::string& line : trace()) {
    if (line.starts_with("out ") || line.starts_with("log ")) {
      EXPECT_EQ(line.find("abcdef12"), std::string::npos) << line;
      EXPECT_EQ(line.find(settings::pushClientKey), std::string::npos) << line;
    }
  }
}

TEST_F(PushNotificationTest, FailedRegistrationOnlyPrintsItsLine) {
  const std::size_t before = mark();
  sim_.failRegistration("no network");
  EXPECT_THAT(since(before), ElementsAre(R"(out "didFailtoregister")"));
}

constexpr const char* kArticle = "https://www.fjordpost.no/nyheter/a?id=1%202#topp";
constexpr const char* kFullPayload =
    R"({"aps":{"alert":"Ny sak"},"url":"https://www.fjordpost.no/nyheter/a?id=1%202#topp"})";

struct RouteCase {
  const char* name;
  const char* payload;
  ApplicationState state;
  const char* systemVersion;
  // The routing's lines after the payload's own; "PAYLOAD" stands for it.
  std::vector<std::string> lines;
  // The address of the article at the top afterwards; none when the home
  // screen stays alone.
  std::optional<std::string> opened;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class NotificationRoutingTest : public PushNotificationTest,
                                public testing::WithParamInterface<RouteCase> {};

TEST_P(NotificationRoutingTest, ShowsAndOpens) {
  const RouteCase& c = GetParam();
  sim_.setSystemVersion(c.systemVersion);
  std::vector<std::string> expected = {"out " + quote(payloadOf(c.payload).dump())};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());

  EXPECT_THAT(receive(c.payload, c.state), ElementsAreArray(expected));
  if (!c.opened) {
    EXPECT_EQ(stackCount(), 1u);
    return;
  }
  ASSERT_EQ(stackCount(), 2u);
  ASSERT_NE(topArticle(), nullptr);
  EXPECT_EQ(topArticle()->Url(), *c.opened);
}

const std::vector<std::string> kOpenedAtOnce = {
    "screen 2 article", "push 2", R"(screenview 2 "Notification open")", R"(out "Got elsed")"};

INSTANTIATE_TEST_SUITE_P(
    Payloads, NotificationRoutingTest,
    testing::Values(
        RouteCase{"ActiveAsksFirst",
                  kFullPayload,
                  ApplicationState::Active,
                  "9.0",
                  {R"(out "Got Actived")", R"(alert "Fjordpost" "Ny sak" "Lukk" "Les mer")"},
                  std::nullopt},
        RouteCase{"InactiveOpensAtOnce", kFullPayload, ApplicationState::Inactive, "9.0",
                  kOpenedAtOnce, kArticle},
        // The paper's addresses hold æ, ø and å: escaped as a browser does.
        RouteCase{"LettersOutsideAsciiOpenEscaped",
                  R"({"aps":{"alert":"Ny sak"},"url":"https://www.fjordpost.no/sak/blåbær"})",
                  ApplicationState::Inactive, "9.0", kOpenedAtOnce,
                  "https://www.fjordpost.no/sak/bl%C3%A5b%C3%A6r"},
        RouteCase{"SpaceOpensEscaped",
                  R"({"aps":{"alert":"Ny sak"},"url":"https://www.fjordpost.no/sak/ny skole"})",
                  ApplicationState::Background, "9.0", kOpenedAtOnce,
                  "https://www.fjordpost.no/sak/ny%20skole"},
        RouteCase{"EscapedFileAddressStillRefused",
                  R"({"aps":{"alert":"Ny sak"},"url":"file:///hjem/blåbær"})",
                  ApplicationState::Inactive,
                  "9.0",
                  {},
                  std::nullopt},
        RouteCase{"BackgroundOpensAtOnce", kFullPayload, ApplicationState::Background, "7.1",
                  kOpenedAtOnce, kArticle},
        RouteCase{"WithoutUrl",
                  R"({"aps":{"alert":"Ny sak"}})",
                  ApplicationState::Active,
                  "9.0",
                  {},
                  std::nullopt},
        RouteCase{"WithoutUrlInactive",
                  R"({"aps":{"alert":"Ny sak"}})",
                  ApplicationState::Inactive,
                  "9.0",
                  {},
                  std::nullopt},
        RouteCase{"WithoutAlert",
                  R"({"aps":{"badge":1},"url":"https://www.fjordpost.no/a"})",
                  ApplicationState::Inactive,
                  "9.0",
                  {R"(out "no message in push")"},
                  std::nullopt},
        RouteCase{"WithoutAps",
                  R"({"url":"https://www.fjordpost.no/a"})",
                  ApplicationState::Inactive,
                  "9.0",
                  {R"(out "no message in push")"},
                  std::nullopt},
        RouteCase{"ActiveOnSevenOne",
                  kFullPayload,
                  ApplicationState::Active,
                  "7.1",
                  {R"(out "Got Actived")"},
                  std::nullopt},
        RouteCase{"AlertDictionaryShowsBody",
                  R"({"aps":{"alert":{"title":"T","body":"Ny sak"}},"url":"https://fp.no/a"})",
                  ApplicationState::Active,
                  "8.0.0",
                  {R"(out "Got Actived")", R"(alert "Fjordpost" "Ny sak" "Lukk" "Les mer")"},
                  std::nullopt},
        RouteCase{"FileUrlOpensNothing",
                  R"({"aps":{"alert":"Ny sak"},"url":"file:///etc/hosts"})",
                  ApplicationState::Inactive,
                  "9.0",
                  {},
                  std::nullopt},
        RouteCase{"JavascriptUrlAsksNothing",
                  R"j({"aps":{"alert":"Ny sak"},"url":"javascript:alert(1)"})j",
                  ApplicationState::Active,
                  "9.0",
                  {},
                  std::nullopt},
        RouteCase{"EmptyUrlOpensBlankArticle", R"({"aps":{"alert":"Ny sak"},"url":""})",
                  ApplicationState::Inactive, "9.0", kOpenedAtOnce, ""}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

TEST_F(PushNotificationTest, InAppAlertHasCloseThenReadMoreInTheirStyles) {
  receive(kFullPayload, ApplicationState::Active);
  const platform::AlertController* alert = sim_.alerts().showing();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title, settings::publicationTitle);
  EXPECT_EQ(alert->message, "Ny sak");
  EXPECT_EQ(alert->preferredStyle, platform::AlertControllerStyle::Alert);
  ASSERT_EQ(alert->actions.size(), 2u);
  EXPECT_EQ(alert->actions[0].title, "Lukk");
  EXPECT_EQ(alert->actions[0].style, platform::AlertActionStyle::Cancel);
  EXPECT_EQ(alert->actions[1].title, "Les mer");
  EXPECT_EQ(alert->actions[1].style, platform::AlertActionStyle::Default);
}

TEST_F(PushNotificationTest, ReadMoreOpensTheArticleNamedInApp) {
  receive(kFullPayload, ApplicationState::Active);
  ASSERT_EQ(stackCount(), 1u);
  const std::size_t before = mark();
  ASSERT_TRUE(sim_.chooseAlertButton("Les mer"));
  // The screen is made only now, when the reader chose it.
  EXPECT_THAT(
      routingLines(since(before)),
      ElementsAre("screen 2 article", "push 2", R"(screenview 2 "Notification open in app")"));
  ASSERT_NE(topArticle(), nullptr);
  EXPECT_EQ(topArticle()->Url(), kArticle);
}

TEST_F(PushNotificationTest, CloseLeavesTheCurrentScreen) {
  receive(kFullPayload, ApplicationState::Active);
  const std::size_t before = mark();
  ASSERT_TRUE(sim_.chooseAlertButton("Lukk"));
  sim_.settle();
  EXPECT_THAT(routingLines(since(before)), ElementsAre());
  EXPECT_EQ(stackCount(), 1u);
  EXPECT_EQ(sim_.topScreen(), 1);
}

TEST_F(PushNotificationTest, ANewerPushReplacesTheAlertThatWaits) {
  receive(R"({"aps":{"alert":"En"},"url":"https://fp.no/1"})", ApplicationState::Active);
  receive(R"({"aps":{"alert":"To"},"url":"https://fp.no/2"})", ApplicationState::Active);
  ASSERT_EQ(sim_.alerts().count(), 1u);
  EXPECT_EQ(sim_.alerts().showing()->message, "To");
  ASSERT_TRUE(sim_.chooseAlertButton("Les mer"));
  EXPECT_FALSE(sim_.chooseAlertButton("Les mer")) << "the first push's alert is gone";
  ASSERT_EQ(stackCount(), 2u);
  EXPECT_EQ(topArticle()->Url(), "https://fp.no/2");
}

TEST_F(PushNotificationTest, AFloodOfPushesMakesOneAlertAndNoScreenUntilOneIsChosen) {
  const std::size_t before = mark();
  for (int i = 0; i < 1000; ++i) {
    const std::string n = std::to_string(i);
    const std::string json =
        R"({"aps":{"alert":"Sak )" + n + R"("},"url":"https://fp.no/)" + n + R"("})";
    receive(json.c_str(), ApplicationState::Active);
  }
  EXPECT_EQ(sim_.alerts().count(), 1u);
  EXPECT_EQ(sim_.alerts().showing()->message, "Sak 999");
  EXPECT_EQ(stackCount(), 1u);
  for (const std::string& line : since(before)) {
    EXPECT_FALSE(line.starts_with("screen ")) << "a screen was made before a choice: " << line;
  }
  // Answered, the next push asks afresh.
  ASSERT_TRUE(sim_.chooseAlertButton("Lukk"));
  receive(R"({"aps":{"alert":"Neste"},"url":"https://fp.no/n"})", ApplicationState::Active);
  ASSERT_EQ(sim_.alerts().count(), 1u);
  ASSERT_TRUE(sim_.chooseAlertButton("Les mer"));
  EXPECT_EQ(topArticle()->Url(), "https://fp.no/n");
}

TEST_F(PushNotificationTest, ThePushAlertReplacesNoOtherAlert) {
  platform::AlertController offline;
  offline.title = "Fjordpost";
  offline.message = "offline";
  offline.addAction({.title = "OK", .style = platform::AlertActionStyle::Cancel, .handler = {}});
  sim_.platform().alerts.presentAlert(std::move(offline), true);
  receive(R"({"aps":{"alert":"En"},"url":"https://fp.no/1"})", ApplicationState::Active);
  receive(R"({"aps":{"alert":"To"},"url":"https://fp.no/2"})", ApplicationState::Active);
  EXPECT_EQ(sim_.alerts().count(), 2u);
  EXPECT_EQ(sim_.alerts().showing()->message, "offline");
}

TEST_F(PushNotificationTest, ReadMoreAfterTheAppIsGoneDoesNothing) {
  auto storyboard = std::make_unique<MainStoryboard>(sim_.platform());
  auto other = std::make_unique<AppDelegate>(sim_.platform(), *storyboard);
  sim_.start(*other, *storyboard);
  sim_.application().setState(ApplicationState::Active);
  sim_.receiveRemoteNotification(payloadOf(kFullPayload));
  sim_.application().setDelegate(nullptr);
  other.reset();
  const std::size_t before = mark();
  EXPECT_TRUE(sim_.chooseAlertButton("Les mer"));
  EXPECT_THAT(routingLines(since(before)), ElementsAre());
}

}  // namespace
}  // namespace fjordpost
