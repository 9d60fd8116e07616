/*
 * Checks httpsUpgradeOf, which takes an address as text and returns either its https form or
 * nothing. Each row pairs an address with the expected result, compared as exact text, so path,
 * query, fragment and the case of the host have to come through unchanged.
 */
#include "platform/gtk/engine/HttpsUpgrade.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fjordpost/Settings.h"

namespace platform::gtk {
namespace {

// Rows are built from this host, except SchemeAndHostInCapitals, which spells it out; a change of
// siteWebHost has to be carried over there by hand.
const std::string kHost(fjordpost::settings::siteWebHost);

struct UpgradeCase {
  const char* name;
  std::string address;
  // Empty when the address is not to be upgraded, as for one that is https already.
  std::optional<std::string> upgraded;
};

// GoogleTest finds this by argument type and prints the row's name instead of the struct's raw
// bytes.
void PrintTo(const UpgradeCase& c, std::ostream* os) { *os << c.name; }

class HttpsUpgradeTest : public testing::TestWithParam<UpgradeCase> {};

TEST_P(HttpsUpgradeTest, OnlyThePapersPlainHttpPagesGoOverHttps) {
  const UpgradeCase& c = GetParam();
  EXPECT_EQ(httpsUpgradeOf(c.address), c.upgraded);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, HttpsUpgradeTest,
    testing::Values(
        // The app's own two: the front page without a path, the menu page.
        UpgradeCase{"FrontPage", "http://" + kHost, "https://" + kHost},
        UpgradeCase{"MenuPage", "http://" + kHost + "/_vek/prod/ios/menu/index.php5",
                    "https://" + kHost + "/_vek/prod/ios/menu/index.php5"},
        UpgradeCase{"QueryAndFragmentStay", "http://" + kHost + "/sak?id=1%202#topp",
                    "https://" + kHost + "/sak?id=1%202#topp"},
        UpgradeCase{"SchemeAndHostInCapitals", "HTTP://WWW.FJORDPOST.NO/a",
                    "https://WWW.FJORDPOST.NO/a"},
        UpgradeCase{"StandardPortGoes", "http://" + kHost + ":80/a", "https://" + kHost + "/a"},
        UpgradeCase{"AlreadyHttps", "https://" + kHost + "/", std::nullopt},
        UpgradeCase{"OtherPort", "http://" + kHost + ":8080/", std::nullopt},
        UpgradeCase{"SisterSite", "http://www.fp.no/", std::nullopt},
        UpgradeCase{"LookAlike", "http://x" + kHost + "/", std::nullopt},
        UpgradeCase{"UserInfo", "http://" + kHost + "@127.0.0.1/", std::nullopt},
        UpgradeCase{"Loopback", "http://127.0.0.1:8000/", std::nullopt},
        UpgradeCase{"NotAnAddress", "http://exa mple/", std::nullopt}),
    [](const testing::TestParamInfo<UpgradeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::gtk
