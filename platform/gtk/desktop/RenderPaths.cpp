#include "platform/gtk/desktop/RenderPaths.h"

#include <glib.h>

#include <filesystem>
#include <system_error>

namespace platform::gtk {

namespace {

// WebKit's Skia CPU rasterizer, and GTK's renderer without GL.
const RenderPaths::Variable kCpuPaths[] = {
    {"WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1"},
    {"GSK_RENDERER", "cairo"},
};

}  // namespace

std::vector<RenderPaths::Variable> RenderPaths::chosenFor(bool hasRenderNode, const IsSet& isSet) {
  std::vector<Variable> chosen;
  if (hasRenderNode) {
    return chosen;
  }
  for (const Variable& variable : kCpuPaths) {
    if (!isSet(variable.name)) {
      chosen.push_back(variable);
    }
  }
  return chosen;
}

bool RenderPaths::hasRenderNode() {
  std::error_code error;
  std::filesystem::directory_iterator nodes("/dev/dri", error);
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
  std::vector<Variable> chosen = chosenFor(
      hasRenderNode(), [](const std::string& name) { return g_getenv(name.c_str()) != nullptr; });
  for (const Variable& variable : chosen) {
    g_setenv(variable.name.c_str(), variable.value.c_str(), FALSE);
  }
  return RenderPaths(std::move(chosen));
}

void RenderPaths::clearFor(GAppLaunchContext* context) const {
  for (const Variable& variable : set_) {
    g_app_launch_context_unsetenv(context, variable.name.c_str());
  }
}

}  // namespace platform::gtk
