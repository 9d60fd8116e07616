/*
 * Connects a callback to GLib's low-memory signal for as long as the object lives.
 */
#include "platform/gtk/desktop/MemoryMonitor.h"

#include <utility>

namespace platform::gtk {

MemoryMonitor::MemoryMonitor(std::function<void()> warned)
    : warned_(std::move(warned)),
      monitor_(glib::GObjectPtr<GMemoryMonitor>(g_memory_monitor_dup_default())) {
  if (monitor_) {
    g_signal_connect(monitor_.get(), "low-memory-warning", G_CALLBACK(onLowMemory), this);
  }
}

MemoryMonitor::~MemoryMonitor() {
  if (monitor_) {
    // The default monitor is shared and can outlive this object, so a handler left connected would
    // be called with a dangling pointer.
    g_signal_handlers_disconnect_by_data(monitor_.get(), this);
  }
}

void MemoryMonitor::onLowMemory(GMemoryMonitor*, GMemoryMonitorWarningLevel, gpointer self) {
  static_cast<MemoryMonitor*>(self)->warned_();
}

}  // namespace platform::gtk
