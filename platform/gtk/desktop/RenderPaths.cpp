/*
 * Picks environment variables that steer WebKit and GTK to CPU drawing when no render node is
 * found. chooseAtStart() gathers the facts, passes them to chosenFor() and sets the result,
 * keeping the list so that clearFor() can later strip the same names from a launch context. The
 * choosing functions take their environment and file checks as callbacks, so they read no process
 * state themselves.
 */
#include "platform/gtk/desktop/RenderPaths.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <system_error>

namespace platform::gtk {

namespace {

// WebKit's Skia CPU rasterizer, and GTK's renderer without GL.
const RenderPaths::Variable kSkiaCpu{"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"};
const RenderPaths::Variable kCairo{"GSK_RENDERER", "cairo"};

}  // namespace

std::vector<RenderPaths::Variable> RenderPaths::chosenFor(bool hasRenderNode, bool onX11,
                                                          const IsSet& isSet,
                                                          const Variable& noToolkitGl) {
  std::vector<Variable> chosen;
  if (hasRenderNode) {
    return chosen;
  }
  if (!isSet(kSkiaCpu.name)) {
    chosen.push_back(kSkiaCpu);
  }
  if (!isSet(kCairo.name)) {
    chosen.push_back(kCairo);
    // Nested under the cairo choice: if GSK_RENDERER is already set, GL setup is left alone, even
    // on X11.
    if (onX11 && !isSet(noToolkitGl.name)) {
      chosen.push_back(noToolkitGl);
    }
  }
  return chosen;
}

RenderPaths::Variable RenderPaths::noToolkitGlFor(unsigned gtkMinorVersion) {
  // GTK 4.16 moved the switch from the debug flags to a variable of its own.
  if (gtkMinorVersion >= 16) {
    return {"GDK_DISABLE", "gl"};
  }
  return {"GDK_DEBUG", "gl-disable"};
}

bool RenderPaths::toolkitOnX11(const Environment& environment, const Exists& exists) {
  auto given = [&](const char* name) {
    // An empty variable counts as absent here, unlike in chooseAtStart(), where its mere presence
    // blocks a choice.
    const char* value = environment(name);
    return value != nullptr && *value != '\0';
  };
  if (given("GDK_BACKEND")) {
    // A list, tried in order; "*" or another name leaves it to the usual
    // order, Wayland before X11.
    const std::string backends = environment("GDK_BACKEND");
    // "x11,wayland" gives "x11"; without a comma find() returns npos and the whole string is
    // taken.
    const std::string first = backends.substr(0, backends.find(','));
    if (first == "x11") {
      return true;
    }
    if (first == "wayland") {
      return false;
    }
  }
  if (given("WAYLAND_DISPLAY") || given("WAYLAND_SOCKET")) {
    return false;
  }
  if (given("XDG_RUNTIME_DIR") &&
      exists(std::string(environment("XDG_RUNTIME_DIR")) + "/wayland-0")) {
    return false;
  }
  return given("DISPLAY");
}

bool RenderPaths::hasRenderNode() {
  std::error_code error;
  std::filesystem::directory_iterator nodes("/dev/dri", error);
  // A missing or unreadable folder counts as no render node, which leads to the CPU paths.
  if (error) {
    return false;
  }
  for (const auto& node : nodes) {
    if (node.path().filename().string().rfind("renderD", 0) == 0) {
      return true;
    }
  }
  return false;
}

RenderPaths RenderPaths::chooseAtStart() {
  const bool onX11 = toolkitOnX11([](const char* name) { return g_getenv(name); },
                                  [](const std::string& path) {
                                    std::error_code error;
                                    return std::filesystem::exists(path, error);
                                  });
  std::vector<Variable> chosen = chosenFor(
      hasRenderNode(), onX11,
      [](const std::string& name) { return g_getenv(name.c_str()) != nullptr; },
      noToolkitGlFor(gtk_get_minor_version()));
  for (const Variable& variable : chosen) {
    // FALSE keeps a value that is already there, in line with the isSet check above.
    g_setenv(variable.name.c_str(), variable.value.c_str(), FALSE);
  }
  return RenderPaths(std::move(chosen));
}

void RenderPaths::clearFor(GAppLaunchContext* context) const {
  // Affects this context alone; the process keeps its own variables.
  for (const Variable& variable : set_) {
    g_app_launch_context_unsetenv(context, variable.name.c_str());
  }
}

}  // namespace platform::gtk
