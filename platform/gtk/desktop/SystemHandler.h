#pragma once

#include <gtk/gtk.h>

#include <string>

#include "platform/gtk/desktop/RenderPaths.h"

namespace platform::gtk {

// Hands an address to the desktop's handler for its scheme (mail, dialer,
// browser) with a launch context of the window's display, so the handler
// starts on the reader's screen and without the drawing paths the app chose
// for itself. A failure is the desktop's to show.
class SystemHandler {
 public:
  explicit SystemHandler(RenderPaths paths) : paths_(std::move(paths)) {}

  // parent may be nullptr: the default display is used then.
  void open(const std::string& address, GtkWindow* parent) const;

  const RenderPaths& renderPaths() const { return paths_; }

 private:
  RenderPaths paths_;
};

}  // namespace platform::gtk
