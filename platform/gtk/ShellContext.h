#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

class AppWindow;
class DesktopApplication;
class SystemHandler;
class TraceSink;
class WebEngine;

// The parts of the Linux platform that the windows and views it makes need.
// Non-owning: the platform owns them and outlives every window.
struct ShellContext {
  GtkApplication* gtkApplication = nullptr;
  TraceSink& trace;
  WebEngine& engine;
  DesktopApplication& application;
  // The desktop's handlers for addresses the app hands over.
  const SystemHandler& handler;
  // The app's window once the storyboard has made it; nullptr before and
  // after.
  AppWindow* window = nullptr;
};

}  // namespace platform::gtk
