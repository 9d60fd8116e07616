// How an address the app asks for compares with the one an engine reports,
// which both platforms use to tell their own loads from a page's.
#include "platform/CommittedAddress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace platform {
namespace {

// An address as the app writes it, and the form an engine is expected to report for it.
struct CommittedCase {
  const char* name;
  std::string asked;
  std::string committed;
};
void PrintTo(const CommittedCase& c, std::ostream* os) { *os << c.name; }

class CommittedAddressTest : public testing::TestWithParam<CommittedCase> {};
// Checks two things for each row: the conversion itself, and that converting its result again
// changes nothing. The second matters because a reported address may itself be put through the
// function.
TEST_P(CommittedAddressTest, IsWhatAnEngineMakesOfIt) {
  EXPECT_EQ(committedAddress(GetParam().asked), GetParam().committed);
  // The engine's own address is already committed: reported again, it is
  // the same load.
  EXPECT_EQ(committedAddress(GetParam().committed), GetParam().committed);
}
INSTANTIATE_TEST_SUITE_P(
    Engine, CommittedAddressTest,
    testing::Values(
        CommittedCase{"EmptyPathBecomesRoot", "http://www.fjordpost.no",
                      "http://www.fjordpost.no/"},
        CommittedCase{"RootStays", "https://www.fjordpost.no/", "https://www.fjordpost.no/"},
        CommittedCase{"SchemeAndHostLowered", "HTTP://WWW.Fjordpost.NO/A/B",
                      "http://www.fjordpost.no/A/B"},
        CommittedCase{"QueryAfterEmptyPath", "http://fp.no?x=1", "http://fp.no/?x=1"},
        CommittedCase{"FragmentAfterEmptyPath", "https://fp.no#top", "https://fp.no/#top"},
        CommittedCase{"UserAndPortKept", "https://Desk@FP.no:8080?q", "https://Desk@fp.no:8080/?q"},
        CommittedCase{"EscapesKeptAsWritten", "https://fp.no/a%2Fb/bl%c3%a5?s=%C3%A6",
                      "https://fp.no/a%2Fb/bl%c3%a5?s=%C3%A6"},
        CommittedCase{"DotSegmentsResolved", "https://fp.no/a/./b/../c?x=/../",
                      "https://fp.no/a/c?x=/../"},
        CommittedCase{"DotSegmentsAtTheEnd", "https://fp.no/a/b/..", "https://fp.no/a/"},
        CommittedCase{"NoClimbAboveTheRoot", "https://fp.no/../../a", "https://fp.no/a"},
        CommittedCase{"EmptySegmentsKept", "https://fp.no//a//b", "https://fp.no//a//b"},
        CommittedCase{"OtherSchemeKeepsEmptyPath", "ftp://files.example", "ftp://files.example"},
        CommittedCase{"MailUntouched", "mailto:desk@fjordpost.no", "mailto:desk@fjordpost.no"},
        CommittedCase{"NotAnAddressUntouched", "not an address", "not an address"}),
    [](const testing::TestParamInfo<CommittedCase>& info) { return info.param.name; });

// The two sides are not interchangeable in meaning: asked is the app's own text, reported is what
// the engine gave back.
struct SameCase {
  const char* name;
  std::string asked;
  std::string reported;
  bool same;
};
void PrintTo(const SameCase& c, std::ostream* os) { *os << c.name; }

class SameAddressTest : public testing::TestWithParam<SameCase> {};
// A false result means the load is taken for someone else's, so both answers are covered:
// differences an engine makes by itself must still match, and real differences must not.
TEST_P(SameAddressTest, TellsTheAppsLoadFromAnother) {
  EXPECT_EQ(isSameAddress(GetParam().asked, GetParam().reported), GetParam().same);
}
INSTANTIATE_TEST_SUITE_P(
    Engine, SameAddressTest,
    testing::Values(
        SameCase{"SameText", "https://www.fjordpost.no/a", "https://www.fjordpost.no/a", true},
        SameCase{"RootAdded", "http://www.fjordpost.no", "http://www.fjordpost.no/", true},
        SameCase{"HostLowered", "https://WWW.FJORDPOST.NO/", "https://www.fjordpost.no/", true},
        SameCase{"RootBeforeQuery", "https://fp.no?x=1#t", "https://fp.no/?x=1#t", true},
        SameCase{"EscapedLetters", "https://fp.no/bl%C3%A5b%C3%A6r",
                 "https://fp.no/bl%C3%A5b%C3%A6r", true},
        SameCase{"DotSegments", "https://fp.no/a/../b", "https://fp.no/b", true},
        // The path is the site's own: another letter case is another page.
        SameCase{"PathCaseDiffers", "https://fp.no/Sport", "https://fp.no/sport", false},
        SameCase{"EscapeIsNotItsLetter", "https://fp.no/a%2Fb", "https://fp.no/a/b", false},
        SameCase{"OtherPage", "https://fp.no/a", "https://fp.no/b", false},
        SameCase{"OtherScheme", "http://fp.no/", "https://fp.no/", false},
        SameCase{"TrailingSlashIsAnotherPath", "https://fp.no/a", "https://fp.no/a/", false},
        SameCase{"NothingReported", "https://fp.no/", "", false},
        SameCase{"NotAnAddress", "not an address", "not%20an%20address", false}),
    [](const testing::TestParamInfo<SameCase>& info) { return info.param.name; });

}  // namespace
}  // namespace platform
