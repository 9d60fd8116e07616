#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

using platform::sim::quote;
using testing::ElementsAre;
using testing::ElementsAreArray;

class LaunchTest : public AppFixture {};

TEST_F(LaunchTest, RunsItsStepsInOrderAfterTheWindowIsLoaded) {
  EXPECT_FALSE(launch());
  const std::vector<std::string> first(trace().begin(), trace().begin() + 14);
  EXPECT_THAT(first, ElementsAre("screen 1 home", "push-backend configure",
                                 R"(installation channels "newsUpdates")", "installation save",
                                 "register settings 7", "register remote",
                                 "analytics exceptions on", "analytics interval 20",
                                 "analytics tracker " + quote(settings::analyticsPropertyId),
                                 R"(audience create "fjordpost" "fjordpost/fpapp/mobil/ios")",
                                 R"(out "started")", "audience started",
                                 R"(default "UserAgent" "Mozilla/5.0 (Journey) _app_")",
                                 // The window is shown only after the launch.
                                 "statusbar light"));
  EXPECT_NE(delegate_.audienceMeter(), nullptr);
}

TEST_F(LaunchTest, StartedEventComesBeforeTheUserAgentAndTheLaunchOptions) {
  platform::LaunchOptions options;
  options.remoteNotification = payloadOf(R"({"aps":{"alert":"Ny sak"},"url":"https://fp.no/a"})");
  launch(options);
  const std::size_t started = indexOf("audience started");
  const std::size_t userAgent = indexOf(R"(default "UserAgent" "Mozilla/5.0 (Journey) _app_")");
  const std::size_t routed = indexOf("out " + quote(options.remoteNotification->dump()));
  ASSERT_LT(routed, trace().size());
  EXPECT_LT(indexOf(R"(out "started")"), started);
  EXPECT_LT(started, userAgent);
  EXPECT_LT(userAgent, routed);
}

TEST_F(LaunchTest, SecondLaunchWithTheSameInstallationKeepsOneNewsChannel) {
  launch();
  // A later process of the app: a new delegate on the same device, whose
  // push backend still holds the stored installation.
  MainStoryboard storyboard(sim_.platform());
  AppDelegate second(sim_.platform(), storyboard);
  const std::size_t before = mark();
  sim_.start(second, storyboard);
  EXPECT_THAT(sim_.pushBackend().installation().list("channels"), ElementsAre("newsUpdates"));
  const auto lines = since(before);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), R"(installation channels "newsUpdates")"), 1);
  EXPECT_EQ(sim_.pushBackend().installation().saves(), 2);
  sim_.application().setDelegate(nullptr);
}

struct RegistrationCase {
  const char* name;
  const char* systemVersion;
  std::vector<std::string> lines;
};

void PrintTo(const RegistrationCase& c, std::ostream* os) { *os << c.name; }

class RegistrationPathTest : public AppFixture,
                             public testing::WithParamInterface<RegistrationCase> {};

TEST_P(RegistrationPathTest, RegistersBadgeSoundAndAlert) {
  sim_.setSystemVersion(GetParam().systemVersion);
  launch();
  const std::size_t from = indexOf("installation save") + 1;
  const std::size_t to = indexOf("analytics exceptions on");
  ASSERT_LT(to, trace().size());
  EXPECT_THAT(std::vector<std::string>(trace().begin() + from, trace().begin() + to),
              ElementsAreArray(GetParam().lines));
}

const std::vector<std::string> kSettingsPath = {"register settings 7", "register remote"};
const std::vector<std::string> kTypesPath = {"register types 7"};

INSTANTIATE_TEST_SUITE_P(Versions, RegistrationPathTest,
                         testing::Values(RegistrationCase{"Exactly8", "8.0.0", kSettingsPath},
                                         RegistrationCase{"Seven1Patch2", "7.1.2", kTypesPath},
                                         RegistrationCase{"Nine", "9.0", kSettingsPath},
                                         RegistrationCase{"SevenZero", "7.0", kTypesPath},
                                         RegistrationCase{"TenPatch", "10.3.1", kSettingsPath}),
                         [](const testing::TestParamInfo<RegistrationCase>& info) {
                           return info.param.name;
                         });

struct IdiomCase {
  const char* name;
  platform::UserInterfaceIdiom idiom;
  const char* path;
};

void PrintTo(const IdiomCase& c, std::ostream* os) { *os << c.name; }

class MeasurementPathTest : public AppFixture, public testing::WithParamInterface<IdiomCase> {};

TEST_P(MeasurementPathTest, CreatesTheMeterForTheIdiomsPath) {
  sim_.setIdiom(GetParam().idiom);
  launch();
  EXPECT_EQ(countOf(R"(audience create "fjordpost" )" + quote(GetParam().path)), 1u);
  EXPECT_EQ(countOf("audience started"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Idioms, MeasurementPathTest,
    testing::Values(
        IdiomCase{"Tablet", platform::UserInterfaceIdiom::Pad, "fjordpost/fpapp/tablet/ios"},
        IdiomCase{"Phone", platform::UserInterfaceIdiom::Phone, "fjordpost/fpapp/mobil/ios"},
        IdiomCase{"Unspecified", platform::UserInterfaceIdiom::Unspecified,
                  "fjordpost/fpapp/mobil/ios"}),
    [](const testing::TestParamInfo<IdiomCase>& info) { return info.param.name; });

enum class Script { GivesResult, GivesNoResult };

struct UserAgentCase {
  const char* name;
  const char* platformAgent;
  Script script;
  const char* registered;
};

void PrintTo(const UserAgentCase& c, std::ostream* os) { *os << c.name; }

class UserAgentTest : public AppFixture, public testing::WithParamInterface<UserAgentCase> {};

TEST_P(UserAgentTest, RegistersTheMarkedAgentForEveryLaterWebView) {
  const UserAgentCase& c = GetParam();
  sim_.setDefaultUserAgent(c.platformAgent);
  if (c.script == Script::GivesNoResult) {
    sim_.setScriptGivesNoResult("navigator.userAgent");
  }
  launch();
  EXPECT_EQ(countOf(R"(default "UserAgent" )" + quote(c.registered)), 1u);
  EXPECT_EQ(sim_.defaults().stringForKey("UserAgent"), c.registered);
  // The home screen's views come with the window, before the launch, but
  // first go to the network after it: the front page carries the marker too.
  for (auto role : {platform::sim::WebViewRole::Page, platform::sim::WebViewRole::Menu}) {
    ASSERT_NE(sim_.webView(1, role), nullptr);
    EXPECT_EQ(sim_.webView(1, role)->userAgent(), c.registered);
  }
  // An article screen's web views are made after the launch.
  ASSERT_TRUE(sim_.openUrl(urlOf("no.fp.fpnosnarvei://https://www.fjordpost.no/a")));
  ASSERT_NE(sim_.webView(2, platform::sim::WebViewRole::Page), nullptr);
  EXPECT_EQ(sim_.webView(2, platform::sim::WebViewRole::Page)->userAgent(), c.registered);
}

INSTANTIATE_TEST_SUITE_P(
    Agents, UserAgentTest,
    testing::Values(UserAgentCase{"Platform", "Mozilla/5.0 (X11)", Script::GivesResult,
                                  "Mozilla/5.0 (X11) _app_"},
                    UserAgentCase{"Empty", "", Script::GivesResult, " _app_"},
                    UserAgentCase{"NoResult", "Mozilla/5.0 (X11)", Script::GivesNoResult,
                                  " _app_"}),
    [](const testing::TestParamInfo<UserAgentCase>& info) { return info.param.name; });

struct OptionsCase {
  const char* name;
  bool hasOptions;
  std::optional<std::string> notification;  // JSON
  std::optional<std::string> url;
  bool answer;
  // The screen name of the article the launch led to; none when the home
  // screen stays alone.
  std::optional<std::string> openedAs;
};

void PrintTo(const OptionsCase& c, std::ostream* os) { *os << c.name; }

class LaunchOptionsTest : public AppFixture, public testing::WithParamInterface<OptionsCase> {};

TEST_P(LaunchOptionsTest, AnswersAndRoutes) {
  const OptionsCase& c = GetParam();
  std::optional<platform::LaunchOptions> options;
  if (c.hasOptions) {
    options.emplace();
    if (c.notification) {
      options->remoteNotification = payloadOf(c.notification->c_str());
    }
    if (c.url) {
      options->url = urlOf(*c.url);
    }
  }
  EXPECT_EQ(launch(options), c.answer);
  if (!c.openedAs) {
    EXPECT_EQ(stackCount(), 1u);
    EXPECT_EQ(countOf(R"(log "Test dude app yo")"), 0u);
    return;
  }
  ASSERT_EQ(stackCount(), 2u);
  ASSERT_NE(topArticle(), nullptr);
  EXPECT_EQ(topArticle()->analyticsScreenName(), c.openedAs);
  EXPECT_EQ(topArticle()->Url(), "https://www.fjordpost.no/nyheter/a");
  EXPECT_EQ(countOf("screenview 2 " + quote(*c.openedAs)), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Options, LaunchOptionsTest,
    testing::Values(
        OptionsCase{"None", false, std::nullopt, std::nullopt, false, std::nullopt},
        OptionsCase{"NothingKnown", true, std::nullopt, std::nullopt, false, std::nullopt},
        OptionsCase{"Notification", true,
                    R"({"aps":{"alert":"Ny sak"},"url":"https://www.fjordpost.no/nyheter/a"})",
                    std::nullopt, false, "Notification open"},
        OptionsCase{"Address", true, std::nullopt,
                    "no.fp.fpnosnarvei://https://www.fjordpost.no/nyheter/a", true,
                    "Today article"},
        OptionsCase{"EmptyAddress", true, std::nullopt, "", false, std::nullopt}),
    [](const testing::TestParamInfo<OptionsCase>& info) { return info.param.name; });

}  // namespace
}  // namespace fjordpost
