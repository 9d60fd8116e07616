#include "platform/gtk/engine/AppHeaderScope.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::gtk {
namespace {

struct ScopeCase {
  const char* name;
  const char* appHost;
  const char* host;
  bool keeps;
};

class AppHeaderScopeTest : public ::testing::TestWithParam<ScopeCase> {};

TEST_P(AppHeaderScopeTest, TheHeaderStaysWithTheAppsHostAndTheFamily) {
  EXPECT_EQ(keepsAppHeader(GetParam().appHost, GetParam().host), GetParam().keeps);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, AppHeaderScopeTest,
    ::testing::Values(
        ScopeCase{"SameHost", "127.0.0.1", "127.0.0.1", true},
        ScopeCase{"SameHostOtherCase", "www.Fjordpost.no", "WWW.fjordpost.NO", true},
        ScopeCase{"MainSiteFromAForeignRequest", "example.com", "www.fjordpost.no", true},
        ScopeCase{"ShortDomain", "www.fjordpost.no", "fp.no", true},
        ScopeCase{"SisterSite", "www.fjordpost.no", "sport.kystavisen.no", true},
        ScopeCase{"TrailingDot", "www.fjordpost.no", "www.fjordbladet.no.", true},
        ScopeCase{"ForeignHost", "www.fjordpost.no", "ads.example.com", false},
        ScopeCase{"OtherLoopbackName", "127.0.0.1", "localhost", false},
        ScopeCase{"LookAlikeSuffix", "www.fjordpost.no", "evilfjordpost.no", false},
        ScopeCase{"FamilyNameInsideAForeignOne", "www.fjordpost.no", "fjordpost.no.example.com",
                  false},
        ScopeCase{"EmptyHost", "www.fjordpost.no", "", false},
        // The core's rule: a name with an empty label is none.
        ScopeCase{"TwoTrailingDots", "www.fjordpost.no", "fjordpost.no..", false},
        ScopeCase{"EmptyLabel", "www.fjordpost.no", "www..fjordpost.no", false},
        ScopeCase{"SameHostWithEmptyLabel", "www..example.com", "www..example.com", false},
        ScopeCase{"CapitalsAndTrailingDot", "example.com", "WWW.FJORDPOST.NO.", true},
        ScopeCase{"EmptyAppHostAndEmptyTarget", "", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
