#include "platform/gtk/desktop/TextScaling.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace platform::gtk {
namespace {

struct ScalingCase {
  const char* name;
  double factor;
  std::optional<int> resolution;  // 1024ths of a dot per inch
};

class TextScalingTest : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(TextScalingTest, TheDesktopsFactorBecomesTheToolkitsFontResolution) {
  const ScalingCase& c = GetParam();
  EXPECT_EQ(TextScaling::fontResolutionFor(c.factor), c.resolution);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, TextScalingTest,
    ::testing::Values(
        // The standard size leaves the display's own resolution in force.
        ScalingCase{"StandardSize", 1.0, std::nullopt}, ScalingCase{"LargeText", 1.25, 122880},
        ScalingCase{"Larger", 1.5, 147456}, ScalingCase{"Smaller", 0.8, 78643},
        ScalingCase{"SmallestTheDesktopAllows", 0.5, 49152},
        ScalingCase{"LargestTheDesktopAllows", 3.0, 294912},
        // Past the desktop's range (a hand-edited store): its nearest end.
        ScalingCase{"TooLarge", 40.0, 294912}, ScalingCase{"TooSmall", 0.01, 49152},
        ScalingCase{"Negative", -2.0, 49152},
        ScalingCase{"NoNumber", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        ScalingCase{"Endless", std::numeric_limits<double>::infinity(), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
