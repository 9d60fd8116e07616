#pragma once

#include <gio/gio.h>

#include <functional>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The desktop's memory pressure, where a monitor runs (GLib's default
// one): each warning, of whatever level, is handed on, as the phone's memory
// warning reaches the screens. Without a monitor nothing is ever said.
class MemoryMonitor {
 public:
  explicit MemoryMonitor(std::function<void()> warned);
  ~MemoryMonitor();
  MemoryMonitor(const MemoryMonitor&) = delete;
  MemoryMonitor& operator=(const MemoryMonitor&) = delete;

 private:
  static void onLowMemory(GMemoryMonitor*, GMemoryMonitorWarningLevel, gpointer self);

  std::function<void()> warned_;
  glib::GObjectPtr<GMemoryMonitor> monitor_;
};

}  // namespace platform::gtk
