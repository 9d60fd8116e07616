#include "platform/gtk/tour/Screenshot.h"

namespace platform::gtk {
namespace {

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
  double x = gdk_popup_get_position_x(GDK_POPUP(surface)) + popoverX - windowX;
  double y = gdk_popup_get_position_y(GDK_POPUP(surface)) + popoverY - windowY;
  return GRAPHENE_RECT_INIT(static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(gtk_widget_get_width(popover)),
                            static_cast<float>(gtk_widget_get_height(popover)));
}

std::string Screenshot::save(GtkWidget* widget, const std::filesystem::path& file,
                             GtkWidget* popover) {
  int width = gtk_widget_get_width(widget);
  int height = gtk_widget_get_height(widget);
  GtkNative* native = gtk_widget_get_native(widget);
  if (width <= 0 || height <= 0 || !native) {
    return "nothing is shown to take a picture of";
  }
  g_autoptr(GtkSnapshot) snapshot = gtk_snapshot_new();
  drawWidget(snapshot, widget);
  if (popover) {
    auto bounds = popoverBounds(popover, widget);
    if (!bounds || gtk_widget_get_width(popover) <= 0) {
      return "the popover is not placed yet";
    }
    gtk_snapshot_save(snapshot);
    graphene_point_t at = GRAPHENE_POINT_INIT(bounds->origin.x, bounds->origin.y);
    gtk_snapshot_translate(snapshot, &at);
    drawWidget(snapshot, popover);
    gtk_snapshot_restore(snapshot);
  }
  g_autoptr(GskRenderNode) node = gtk_snapshot_free_to_node(g_steal_pointer(&snapshot));
  if (!node) {
    return "the widget drew nothing";
  }
  graphene_rect_t bounds =
      GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  g_autoptr(GdkTexture) texture =
      gsk_renderer_render_texture(gtk_native_get_renderer(native), node, &bounds);
  if (!texture || !gdk_texture_save_to_png(texture, file.c_str())) {
    return "cannot write " + file.string();
  }
  return {};
}

}  // namespace platform::gtk
