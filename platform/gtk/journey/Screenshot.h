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

  // The colour drawn at a point of a shown widget, as "#rrggbb"; empty when
  // nothing is drawn there yet.
  static std::string colourAt(GtkWidget* widget, int x, int y);

  // Where a popover stands in its window's coordinates.
  static std::optional<graphene_rect_t> popoverBounds(GtkWidget* popover, GtkWidget* window);

 private:
  // The widget drawn as on screen, or null with what went wrong.
  static GdkTexture* render(GtkWidget* widget, GtkWidget* popover, std::string& error);
};

}  // namespace platform::gtk
