#pragma once

#include <gtk/gtk.h>

#include <filesystem>
#include <optional>
#include <string>

namespace platform::gtk {

// Renders a shown widget (a window or a dialog) into a PNG file, the way it
// is drawn on screen, web content included.
class Screenshot {
 public:
  // An empty text on success, otherwise what went wrong. A popover showing
  // over the window is drawn in where it stands (it is a surface of its
  // own, which the window's picture leaves out).
  static std::string save(GtkWidget* widget, const std::filesystem::path& file,
                          GtkWidget* popover = nullptr);

  // Where a popover stands in its window's coordinates.
  static std::optional<graphene_rect_t> popoverBounds(GtkWidget* popover, GtkWidget* window);
};

}  // namespace platform::gtk
