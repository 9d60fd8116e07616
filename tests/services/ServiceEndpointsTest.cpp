#include <gtest/gtest.h>

#include <glib.h>

#include "platform/services/InstallationFacts.h"
#include "platform/services/ServiceEndpoints.h"

namespace services_test {
namespace {

using platform::services::InstallationFacts;
using platform::services::ServiceEndpoints;

TEST(ServiceEndpointsTest, OnlyHttpsOrPlainHttpToALoopbackAddressIsAcceptable) {
  struct Case {
    const char* url;
    bool acceptable;
  };
  const Case cases[] = {
      {"https://push.fjordpost.no/parse", true},
      {"https://ntfy.fjordpost.no", true},
      {"HTTPS://push.fjordpost.no/parse", true},
      {"http://127.0.0.1:1337/parse", true},
      {"http://127.8.9.10/ntfy", true},
      {"http://[::1]:8080/parse", true},
      // A name may resolve anywhere, "localhost" included.
      {"http://localhost:1337/parse", false},
      {"http://push.fjordpost.no/parse", false},
      {"http://10.0.0.5/parse", false},
      {"http://0.0.0.0:1337/parse", false},
      {"https://user:secret@push.fjordpost.no/parse", false},
      {"ws://127.0.0.1/ntfy", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"push.fjordpost.no/parse", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ServiceEndpoints::acceptable(c.url), c.acceptable) << c.url;
  }
}

class EnvironmentTest : public ::testing::Test {
 protected:
  static constexpr const char* kVariables[] = {
      "FJORDPOST_PUSH_INSTALLATIONS_URL", "FJORDPOST_PUSH_STREAM_URL",
      "FJORDPOST_ANALYTICS_COLLECT_URL", "FJORDPOST_AUDIENCE_URL"};
  void TearDown() override {
    for (const char* variable : kVariables) {
      g_unsetenv(variable);
    }
  }
};

TEST_F(EnvironmentTest, EachVariableReplacesItsSettingAndABadOneTurnsItsServiceOff) {
  g_setenv("FJORDPOST_PUSH_INSTALLATIONS_URL", "http://127.0.0.1:1337/parse", TRUE);
  g_setenv("FJORDPOST_PUSH_STREAM_URL", "https://ntfy.fjordpost.no", TRUE);
  g_setenv("FJORDPOST_ANALYTICS_COLLECT_URL", "http://collector.example/collect", TRUE);
  g_setenv("FJORDPOST_AUDIENCE_URL", "https://audience.fjordpost.no/events", TRUE);
  const ServiceEndpoints endpoints = ServiceEndpoints::fromEnvironment();
  EXPECT_EQ(endpoints.pushInstallationsUrl, "http://127.0.0.1:1337/parse");
  EXPECT_EQ(endpoints.pushStreamUrl, "https://ntfy.fjordpost.no");
  EXPECT_EQ(endpoints.analyticsCollectUrl, "");
  EXPECT_EQ(endpoints.audienceUrl, "https://audience.fjordpost.no/events");
  ASSERT_EQ(endpoints.refused.size(), 1u);
  EXPECT_NE(endpoints.refused[0].find("FJORDPOST_ANALYTICS_COLLECT_URL"), std::string::npos);
  EXPECT_EQ(endpoints.refused[0].find("collector.example"), std::string::npos)
      << "the address is not repeated in the log";
}

TEST(InstallationFactsTest, SystemLocaleNamesBecomeLanguageTags) {
  struct Case {
    const char* posix;
    const char* tag;
  };
  const Case cases[] = {
      {"nb_NO.UTF-8", "nb-NO"},
      {"nn_NO@euro", "nn-NO"},
      {"en_US", "en-US"},
      {"de", "de"},
      {"se_no", "se-NO"},
      {"C", ""},
      {"C.UTF-8", ""},
      {"POSIX", ""},
      {"", ""},
      {"nb_NOR", ""},
      {"n1_NO", ""},
      {"\"nb\"_NO", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InstallationFacts::localeIdentifierFor(c.posix), c.tag) << c.posix;
  }
}

}  // namespace
}  // namespace services_test
