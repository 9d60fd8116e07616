/*
 * Draws a widget, and a popover over it if one is given, into a snapshot, and has the window's own
 * renderer turn that into a texture. Saving writes the texture as a PNG, while the colour query
 * reads one pixel back from it. Both go through the same rendering step, which hands them a
 * texture they must release, or null with an error text.
 */
#include "platform/gtk/journey/Screenshot.h"

#include <cstdio>
#include <vector>

namespace platform::gtk {
namespace {

// Draws at the snapshot's current origin, so the caller translates first to place the widget
// elsewhere.
void drawWidget(GtkSnapshot* snapshot, GtkWidget* widget) {
  g_autoptr(GdkPaintable) paintable = gtk_widget_paintable_new(widget);
  gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), gtk_widget_get_width(widget),
                         gtk_widget_get_height(widget));
}

}  // namespace

std::optional<graphene_rect_t> Screenshot::popoverBounds(GtkWidget* popover, GtkWidget* window) {
  GtkNative* native = gtk_widget_get_native(window);
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(popover));
  if (!native || !surface || !GDK_IS_POPUP(surface)) {
    return std::nullopt;
  }
  // The popup's place is given in its parent surface; each surface has
  // its widget drawn at an offset of its own (shadows, margins).
  double windowX = 0;
  double windowY = 0;
  gtk_native_get_surface_transform(native, &windowX, &windowY);
  double popoverX = 0;
  double popoverY = 0;
  gtk_native_get_surface_transform(GTK_NATIVE(popover), &popoverX, &popoverY);
  // With the popup at 50 in the parent surface, a popover offset of 10 and a window offset of 20,
  // x is 50 + 10 - 20 = 40 in the window's coordinates.
  double x = gdk_popup_get_position_x(GDK_POPUP(surface)) + popoverX - windowX;
  double y = gdk_popup_get_position_y(GDK_POPUP(surface)) + popoverY - windowY;
  return GRAPHENE_RECT_INIT(static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(gtk_widget_get_width(popover)),
                            static_cast<float>(gtk_widget_get_height(popover)));
}

GdkTexture* Screenshot::render(GtkWidget* widget, GtkWidget* popover, std::string& error) {
  int width = gtk_widget_get_width(widget);
  int height = gtk_widget_get_height(widget);
  GtkNative* native = gtk_widget_get_native(widget);
  if (width <= 0 || height <= 0 || !native) {
    error = "nothing is shown to take a picture of";
    return nullptr;
  }
  g_autoptr(GtkSnapshot) snapshot = gtk_snapshot_new();
  drawWidget(snapshot, widget);
  if (popover) {
    auto bounds = popoverBounds(popover, widget);
    if (!bounds || gtk_widget_get_width(popover) <= 0) {
      error = "the popover is not placed yet";
      return nullptr;
    }
    // Save and restore keep the translation to the popover alone.
    gtk_snapshot_save(snapshot);
    graphene_point_t at = GRAPHENE_POINT_INIT(bounds->origin.x, bounds->origin.y);
    gtk_snapshot_translate(snapshot, &at);
    drawWidget(snapshot, popover);
    gtk_snapshot_restore(snapshot);
  }
  // Freeing to a node consumes the snapshot, so the pointer is stolen to keep the automatic
  // cleanup from releasing it again.
  g_autoptr(GskRenderNode) node = gtk_snapshot_free_to_node(g_steal_pointer(&snapshot));
  if (!node) {
    error = "the widget drew nothing";
    return nullptr;
  }
  // The viewport is the widget's own box: whatever a popover draws beyond it is cut off.
  graphene_rect_t bounds =
      GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(native), node, &bounds);
  if (!texture) {
    error = "the widget could not be drawn";
  }
  return texture;
}

std::string Screenshot::save(GtkWidget* widget, const std::filesystem::path& file,
                             GtkWidget* popover) {
  std::string error;
  g_autoptr(GdkTexture) texture = render(widget, popover, error);
  if (!texture) {
    return error;
  }
  if (!gdk_texture_save_to_png(texture, file.c_str())) {
    // JourneyShot::save looks for the opening words "cannot write" to end the shot with a failure;
    // it takes other errors as not ready yet and tries again on a later frame. Keep the two in
    // step.
    return "cannot write " + file.string();
  }
  return {};
}

std::string Screenshot::colourAt(GtkWidget* widget, int x, int y) {
  std::string error;
  g_autoptr(GdkTexture) texture = render(widget, nullptr, error);
  if (!texture) {
    return "";
  }
  int width = gdk_texture_get_width(texture);
  int height = gdk_texture_get_height(texture);
  // The texture's size bounds the point, so the index below stays inside the buffer.
  if (x < 0 || y < 0 || x >= width || y >= height) {
    return "";
  }
  // The toolkit's default memory format: a 32-bit ARGB word in the
  // machine's own byte order (blue first on a little-endian one).
  std::vector<guchar> pixels(static_cast<std::size_t>(width) * height * 4);
  gdk_texture_download(texture, pixels.data(), static_cast<gsize>(width) * 4);
  // Rows are packed without padding, four bytes a pixel: at width 100, the point (3, 2) starts at
  // byte (2 * 100 + 3) * 4 = 812.
  const guchar* at = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  bool little = G_BYTE_ORDER == G_LITTLE_ENDIAN;
  // Room for the hash, six hex digits and the closing null.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", little ? at[2] : at[1], little ? at[1] : at[2],
                little ? at[0] : at[3]);
  return text;
}

}  // namespace platform::gtk
