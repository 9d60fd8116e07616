#pragma once

#include <gio/gio.h>

#include <optional>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The desktop's text size, for the app's chrome and its pages alike.
//
// GNOME keeps it as "text-scaling-factor" in "org.gnome.desktop.interface".
// The toolkit draws its text at its font resolution ("gtk-xft-dpi"), and the
// web engine scales every page it shows by that resolution over 96 dots per
// inch, live. On Wayland the toolkit reads the factor itself; on X11 only a
// settings daemon carries it over, so without one (a plain X session, a
// virtual display) the setting would reach nothing. This class reads it
// (when the desktop's schemas are installed) and, whenever it is not the
// standard size, sets the toolkit's font resolution from it, on every
// change. At the standard size the display's own resolution stands, so a
// desktop that sets its font resolution another way keeps it.
class TextScaling {
 public:
  // The toolkit's font resolution (1024ths of a dot per inch) for a factor,
  // within the desktop's own range of 0.5 to 3; none for the standard size
  // or a value that is no number.
  static std::optional<int> fontResolutionFor(double factor);

  // Needs the toolkit's display; does nothing without the desktop's schema.
  TextScaling();
  ~TextScaling();
  TextScaling(const TextScaling&) = delete;
  TextScaling& operator=(const TextScaling&) = delete;

 private:
  void apply();
  static void onChanged(GSettings*, const char* key, gpointer self);

  glib::GObjectPtr<GSettings> settings_;
  // Whether the resolution in force is this class's, to be given back.
  bool overriding_ = false;
};

}  // namespace platform::gtk
