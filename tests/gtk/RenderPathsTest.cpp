#include "platform/gtk/desktop/RenderPaths.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {
namespace {

using Variables = std::vector<RenderPaths::Variable>;

const RenderPaths::Variable kSkiaCpu{"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"};
const RenderPaths::Variable kCairo{"GSK_RENDERER", "cairo"};
const RenderPaths::Variable kNoGl{"GDK_DEBUG", "gl-disable"};

struct PathCase {
  const char* name;
  bool hasRenderNode;
  bool onX11;
  std::set<std::string> userSet;
  Variables chosen;
};

class RenderPathsTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(RenderPathsTest, CpuPathsOnlyWithoutARenderNodeAndNeverOverTheUsersValue) {
  const PathCase& c = GetParam();
  Variables chosen = RenderPaths::chosenFor(
      c.hasRenderNode, c.onX11, [&](const std::string& name) { return c.userSet.count(name) > 0; },
      kNoGl);
  EXPECT_EQ(chosen, c.chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RenderPathsTest,
    ::testing::Values(
        PathCase{"GpuMachineKeepsTheDefaults", true, true, {}, {}},
        PathCase{"GpuMachineIgnoresTheUsersValuesToo", true, true, {"GSK_RENDERER"}, {}},
        PathCase{"NoRenderNodeOnX11TakesBothCpuPathsAndNoToolkitGl",
                 false,
                 true,
                 {},
                 {kSkiaCpu, kCairo, kNoGl}},
        PathCase{"NoRenderNodeOnWaylandKeepsTheToolkitsGl", false, false, {}, {kSkiaCpu, kCairo}},
        // A renderer the user chose may need GL: the toolkit keeps it.
        PathCase{"TheUsersRendererWins", false, true, {"GSK_RENDERER"}, {kSkiaCpu}},
        PathCase{"TheUsersSkiaChoiceWins",
                 false,
                 true,
                 {"WEBKIT_SKIA_ENABLE_CPU_RENDERING"},
                 {kCairo, kNoGl}},
        PathCase{"TheUsersDebugFlagsWin", false, true, {"GDK_DEBUG"}, {kSkiaCpu, kCairo}},
        PathCase{"AllChosenByTheUser",
                 false,
                 true,
                 {"GSK_RENDERER", "WEBKIT_SKIA_ENABLE_CPU_RENDERING"},
                 {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BackendCase {
  const char* name;
  std::map<std::string, std::string> environment;
  std::set<std::string> files;
  bool onX11;
};
void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

class ToolkitBackendTest : public ::testing::TestWithParam<BackendCase> {};

TEST_P(ToolkitBackendTest, X11OnlyWhereGtkWouldOpenIt) {
  const BackendCase& c = GetParam();
  const bool onX11 = RenderPaths::toolkitOnX11(
      [&](const char* name) -> const char* {
        auto it = c.environment.find(name);
        return it == c.environment.end() ? nullptr : it->second.c_str();
      },
      [&](const std::string& path) { return c.files.count(path) > 0; });
  EXPECT_EQ(onX11, c.onX11);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, ToolkitBackendTest,
    ::testing::Values(
        BackendCase{"XServerOnly", {{"DISPLAY", ":5"}}, {}, true},
        BackendCase{"NamedWaylandDisplayComesFirst",
                    {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "wayland-1"}},
                    {},
                    false},
        BackendCase{"HandedWaylandSocket", {{"DISPLAY", ":5"}, {"WAYLAND_SOCKET", "7"}}, {}, false},
        BackendCase{"DefaultWaylandSocketInTheRuntimeFolder",
                    {{"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                    {"/run/user/1000/wayland-0"},
                    false},
        BackendCase{"RuntimeFolderWithoutWayland",
                    {{"DISPLAY", ":5"}, {"XDG_RUNTIME_DIR", "/run/user/1000"}},
                    {},
                    true},
        BackendCase{"BackendAskedForX11",
                    {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"GDK_BACKEND", "x11"}},
                    {},
                    true},
        BackendCase{"BackendListStartingWithWayland",
                    {{"DISPLAY", ":5"}, {"GDK_BACKEND", "wayland,x11"}},
                    {},
                    false},
        BackendCase{"AnyBackendIsTheUsualOrder",
                    {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", "wayland-1"}, {"GDK_BACKEND", "*"}},
                    {},
                    false},
        BackendCase{
            "EmptyWaylandNameIsNone", {{"DISPLAY", ":5"}, {"WAYLAND_DISPLAY", ""}}, {}, true},
        BackendCase{"NoDisplayAtAll", {}, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RenderPathsGlTest, TheToolkitsOwnSwitchForGl) {
  EXPECT_EQ(RenderPaths::noToolkitGlFor(8), kNoGl);
  EXPECT_EQ(RenderPaths::noToolkitGlFor(16), (RenderPaths::Variable{"GDK_DISABLE", "gl"}));
}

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
