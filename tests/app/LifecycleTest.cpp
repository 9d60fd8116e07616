#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/app/AppFixture.h"

namespace fjordpost {
namespace {

using platform::sim::SimApplication;
using testing::ElementsAreArray;

std::vector<std::string> audienceLines(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    if (line.starts_with("audience ") && !line.starts_with("audience create")) {
      kept.push_back(line);
    }
  }
  return kept;
}

using Step = void (SimApplication::*)();

struct LifecycleCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> committed;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleTest : public AppFixture, public testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, CommitsOneEventPerStateChange) {
  launch();
  const std::size_t before = mark();
  for (Step step : GetParam().steps) {
    std::invoke(step, sim_.application());
  }
  EXPECT_THAT(audienceLines(since(before)), ElementsAreArray(GetParam().committed));
}

INSTANTIATE_TEST_SUITE_P(
    Trips, LifecycleTest,
    testing::Values(
        LifecycleCase{"BackgroundAndReturn",
                      {&SimApplication::enterBackground, &SimApplication::enterForeground},
                      {"audience background", "audience foreground"}},
        LifecycleCase{"ResignAndBecomeActiveAlone",
                      {&SimApplication::resignActive, &SimApplication::becomeActive},
                      {}},
        LifecycleCase{"Termination", {&SimApplication::terminate}, {"audience closed"}},
        LifecycleCase{"TwoTripsReportEachTime",
                      {&SimApplication::enterBackground, &SimApplication::enterForeground,
                       &SimApplication::enterBackground, &SimApplication::enterForeground},
                      {"audience background", "audience foreground", "audience background",
                       "audience foreground"}},
        LifecycleCase{"TerminationFromTheBackground",
                      {&SimApplication::enterBackground, &SimApplication::terminate},
                      {"audience background", "audience closed"}}),
    [](const testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

class ColdStartTest : public AppFixture {};

TEST_F(ColdStartTest, CommitsOnlyTheStartedEvent) {
  launch();
  EXPECT_THAT(audienceLines(trace()), ElementsAreArray({"audience started"}));
}

}  // namespace
}  // namespace fjordpost
