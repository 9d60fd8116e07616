#include <gtest/gtest.h>

#include "platform/gtk/desktop/NetworkReachability.h"

namespace platform::gtk {
namespace {

struct FlagsCase {
  const char* name;
  NetworkCondition condition;
  std::optional<std::uint32_t> flags;
};

class ReachabilityFlagsTest : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(ReachabilityFlagsTest, TheMonitorsAnswerBecomesFlags) {
  NetworkReachability reachability(std::make_unique<GivenConditionSource>(GetParam().condition));
  auto ref = reachability.createWithAddress(SocketAddress{16, 2});
  ASSERT_NE(ref, nullptr);
  EXPECT_EQ(ref->flags(), GetParam().flags);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, ReachabilityFlagsTest,
    ::testing::Values(FlagsCase{"NoNetwork", NetworkCondition::Offline, 0u},
                      FlagsCase{"PortalOrLocalOnly", NetworkCondition::Limited,
                                ReachabilityFlagReachable | ReachabilityFlagConnectionRequired},
                      FlagsCase{"WayOut", NetworkCondition::Full, ReachabilityFlagReachable},
                      FlagsCase{"MonitorUnavailable", NetworkCondition::Unknown, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::gtk
