#include "platform/gtk/desktop/RenderPaths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {
namespace {

using Variables = std::vector<RenderPaths::Variable>;

const RenderPaths::Variable kSkiaCpu{"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"};
const RenderPaths::Variable kCairo{"GSK_RENDERER", "cairo"};

struct PathCase {
  const char* name;
  bool hasRenderNode;
  std::set<std::string> userSet;
  Variables chosen;
};

class RenderPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RenderPathsTest, CpuPathsOnlyWithoutARenderNodeAndNeverOverTheUsersValue) {
  const PathCase& c = GetParam();
  Variables chosen = RenderPaths::chosenFor(
      c.hasRenderNode, [&](const std::string& name) { return c.userSet.count(name) > 0; });
  EXPECT_EQ(chosen, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RenderPathsTest,
    ::testing::Values(
        PathCase{"GpuMachineKeepsTheDefaults", true, {}, {}},
        PathCase{"GpuMachineIgnoresTheUsersValuesToo", true, {"GSK_RENDERER"}, {}},
        PathCase{"NoRenderNodeTakesBothCpuPaths", false, {}, {kSkiaCpu, kCairo}},
        PathCase{"TheUsersRendererWins", false, {"GSK_RENDERER"}, {kSkiaCpu}},
        PathCase{"TheUsersSkiaChoiceWins", false, {"WEBKIT_SKIA_ENABLE_CPU_RENDERING"}, {kCairo}},
        PathCase{"BothChosenByTheUser",
                 false,
                 {"GSK_RENDERER", "WEBKIT_SKIA_ENABLE_CPU_RENDERING"},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A program launched for the reader must not draw the way the app chose to.
TEST(RenderPathsLaunchTest, LaunchedProgramsDoNotInheritWhatTheAppSet) {
  RenderPaths paths(Variables{kSkiaCpu, kCairo});
  auto context = glib::GObjectPtr<GAppLaunchContext>(g_app_launch_context_new());
  g_app_launch_context_setenv(context.get(), "GSK_RENDERER", "cairo");
  g_app_launch_context_setenv(context.get(), "WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1");
  g_app_launch_context_setenv(context.get(), "FJORDPOST_KEPT", "yes");
  paths.clearFor(context.get());

  g_auto(GStrv) environment = g_app_launch_context_get_environment(context.get());
  EXPECT_EQ(g_environ_getenv(environment, "GSK_RENDERER"), nullptr);
  EXPECT_EQ(g_environ_getenv(environment, "WEBKIT_SKIA_ENABLE_CPU_RENDERING"), nullptr);
  EXPECT_STREQ(g_environ_getenv(environment, "FJORDPOST_KEPT"), "yes");
}

}  // namespace
}  // namespace platform::gtk
