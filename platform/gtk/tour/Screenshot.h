#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <string>

namespace platform::gtk {

// Renders a shown widget (a window or a dialog) into a PNG file, the way it
// is drawn on screen, web content included.
class Screenshot {
 public:
  // An empty text on success, otherwise what went wrong.
  static std::string save(GtkWidget* widget, const std::filesystem::path& file);
};

}  // namespace platform::gtk
