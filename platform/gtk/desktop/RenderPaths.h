#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>
#include <vector>

namespace platform::gtk {

// How the app draws on a machine without a GPU render node (no
// /dev/dri/renderD*, as on Xvfb and many thin clients). There GL runs on a
// software rasterizer: every web view that has been shown keeps tens of MiB
// of GL buffers in the web process, and GTK's GL renderer keeps about
// 90 MiB more in the app, for the same pixels that the CPU paths draw. So,
// only there, the app asks WebKit for its CPU raster path and GTK for its
// cairo renderer. On X11 it also asks GDK not to set up GL at all: the cairo
// renderer draws without it, setting it up loads Mesa's software driver
// into the app at start (about 60 ms before the first window on Xvfb), and
// WebKit, seeing no GL in the toolkit, draws without accelerated
// compositing and keeps far less memory. On Wayland GDK keeps it: without
// it, a click under weston waited in the app unanswered. A value the user
// set always wins, and the programs the app launches for the reader (mail,
// dialer, browser) never inherit what the app set for itself.
class RenderPaths {
 public:
  struct Variable {
    std::string name;
    std::string value;
    bool operator==(const Variable&) const = default;
  };
  // Whether the environment already holds a value for a name.
  using IsSet = std::function<bool(const std::string& name)>;

  // What to set: nothing with a render node, else each CPU path the user
  // has not chosen a value for. GDK's GL goes only on X11 and with the cairo
  // renderer the app chose (a renderer the user chose may want it), by
  // `noToolkitGl`: the variable this GTK reads for it.
  static std::vector<Variable> chosenFor(bool hasRenderNode, bool onX11, const IsSet& isSet,
                                         const Variable& noToolkitGl);
  // The variable that keeps this GTK's GDK from setting up GL.
  static Variable noToolkitGlFor(unsigned gtkMinorVersion);
  // Whether GTK will open an X11 display, from the environment it reads:
  // GDK_BACKEND first, then a Wayland display to be had (named, handed over
  // as a socket, or the default one in the runtime folder), then DISPLAY.
  using Environment = std::function<const char*(const char* name)>;
  using Exists = std::function<bool(const std::string& path)>;
  static bool toolkitOnX11(const Environment& environment, const Exists& exists);

  // Looks for a render node, sets the chosen variables in this process's
  // environment and remembers them. Call before the toolkit starts and
  // before the first web view is made (the web process inherits them).
  static RenderPaths chooseAtStart();

  RenderPaths() = default;
  explicit RenderPaths(std::vector<Variable> set) : set_(std::move(set)) {}

  const std::vector<Variable>& variablesSet() const { return set_; }
  // Removes what the app set from a launch for another program.
  void clearFor(GAppLaunchContext* context) const;

 private:
  static bool hasRenderNode();

  std::vector<Variable> set_;
};

}  // namespace platform::gtk
