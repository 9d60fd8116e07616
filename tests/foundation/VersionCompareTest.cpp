#include "screens/VersionCompare.h"

#include <gtest/gtest.h>

#include <ostream>

namespace fjordpost {
namespace {

struct CompareCase {
  const char* name;
  const char* system;
  const char* given;
  std::strong_ordering expected;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

class NumericCompareTest : public testing::TestWithParam<CompareCase> {};

TEST_P(NumericCompareTest, Compares) {
  const CompareCase& c = GetParam();
  EXPECT_TRUE(compareVersionsNumerically(c.system, c.given) == c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, NumericCompareTest,
    testing::Values(
        CompareCase{"Equal", "7.1", "7.1", std::strong_ordering::equal},
        CompareCase{"LongerPatchIsGreater", "7.1.2", "7.1", std::strong_ordering::greater},
        CompareCase{"TrailingZeroIsLonger", "7.1", "7.1.0", std::strong_ordering::less},
        CompareCase{"NumbersNotCharacters", "10.0", "9.3", std::strong_ordering::greater},
        CompareCase{"LongerTextIsGreater", "8.0", "8", std::strong_ordering::greater},
        CompareCase{"LeadingZeros", "7.01", "7.1", std::strong_ordering::equal},
        CompareCase{"MinorDecides", "7.0.4", "7.1", std::strong_ordering::less},
        CompareCase{"HugeNumbers", "99999999999999999999.1", "9.1", std::strong_ordering::greater},
        CompareCase{"EmptyIsSmaller", "", "7.1", std::strong_ordering::less}),
    [](const testing::TestParamInfo<CompareCase>& info) { return info.param.name; });

struct AtLeastCase {
  const char* version;
  bool atLeast8;
};

TEST(VersionTest, SystemVersionAgainstEightZeroZero) {
  for (auto [version, expected] :
       {AtLeastCase{"8.0.0", true}, AtLeastCase{"8.0", true}, AtLeastCase{"8", true},
        AtLeastCase{"7.1.2", false}, AtLeastCase{"9.0", true}, AtLeastCase{"10.3.1", true},
        AtLeastCase{"7.99", false}, AtLeastCase{"", false}}) {
    EXPECT_EQ(systemVersionAtLeast(version, 8, 0, 0), expected) << version;
  }
}

struct DecimalCase {
  const char* text;
  double value;
};

TEST(VersionTest, LeadingDecimalNumber) {
  for (auto [text, expected] :
       {DecimalCase{"8.4.1", 8.4}, DecimalCase{"9.0", 9.0}, DecimalCase{"7.1.2", 7.1},
        DecimalCase{"10", 10.0}, DecimalCase{"8.", 8.0}, DecimalCase{"beta", 0.0},
        DecimalCase{"", 0.0}}) {
    EXPECT_DOUBLE_EQ(leadingDecimalNumber(text), expected) << text;
  }
}

}  // namespace
}  // namespace fjordpost
