#include "screens/AdvertisingIdentifier.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace fjordpost {
namespace {

struct IdentifierCase {
  const char* name;
  std::string identifier;
  std::optional<std::string> adid;
};

void PrintTo(const IdentifierCase& c, std::ostream* os) { *os << c.name; }

class AdidTest : public testing::TestWithParam<IdentifierCase> {};

TEST_P(AdidTest, TakesOnlyWellFormedIdentifiers) {
  const IdentifierCase& c = GetParam();
  EXPECT_EQ(adidFromIdentifier(c.identifier), c.adid);
}

INSTANTIATE_TEST_SUITE_P(
    AdvertisingIdentifier, AdidTest,
    testing::Values(
        IdentifierCase{"Standard", "6D92078A-8246-4BA4-AE5B-76104861E7DC",
                       "6D92078A82464BA4AE5B76104861E7DC"},
        IdentifierCase{"AllZeros", "00000000-0000-0000-0000-000000000000",
                       "00000000000000000000000000000000"},
        IdentifierCase{"LowerCaseHex", "6d92078a-8246-4ba4-ae5b-76104861e7dc",
                       "6d92078a82464ba4ae5b76104861e7dc"},
        IdentifierCase{"Empty", "", std::nullopt},
        IdentifierCase{"NoHyphens", "6D92078A82464BA4AE5B76104861E7DC", std::nullopt},
        IdentifierCase{"HyphenMisplaced", "6D92078-A8246-4BA4-AE5B-76104861E7DC", std::nullopt},
        IdentifierCase{"GroupTooShort", "6D92078A-8246-4BA4-AE5B-76104861E7D", std::nullopt},
        IdentifierCase{"TrailingText", "6D92078A-8246-4BA4-AE5B-76104861E7DCX", std::nullopt},
        IdentifierCase{"NotHex", "6D92078G-8246-4BA4-AE5B-76104861E7DC", std::nullopt},
        IdentifierCase{"ScriptBreakout", "\");alert(1);//-8246-4BA4-AE5B-76104861E7DC",
                       std::nullopt},
        IdentifierCase{"QuoteInLastGroup", "6D92078A-8246-4BA4-AE5B-76104861E7\"C", std::nullopt},
        IdentifierCase{"BracedForm", "{6D92078A-8246-4BA4-AE5B-76104861E7DC}", std::nullopt},
        IdentifierCase{"NulInside", std::string("6D92078A-8246-4BA4-AE5B-76104861E7D\0", 36),
                       std::nullopt}),
    [](const testing::TestParamInfo<IdentifierCase>& info) { return info.param.name; });

TEST(LocalStorageScriptTest, ScriptsAreExactlyAsTheSiteExpects) {
  const std::string setItem = localStorageSetItemScript("6D92078A82464BA4AE5B76104861E7DC");
  EXPECT_EQ(setItem,
            "window.localStorage.setItem(\"fpApp\", \"6D92078A82464BA4AE5B76104861E7DC\");");
  // Everything before the identifier is 38 characters long.
  EXPECT_EQ(setItem.find("6D92078A"), 38u);
  EXPECT_EQ(localStorageRemoveItemScript(), "window.localStorage.removeItem(\"fpApp\");");
  EXPECT_EQ(localStorageRemoveItemScript().size(), 40u);
}

}  // namespace
}  // namespace fjordpost
