#include "platform/gtk/tour/Screenshot.h"

namespace platform::gtk {

std::string Screenshot::save(GtkWidget* widget, const std::filesystem::path& file) {
  int width = gtk_widget_get_width(widget);
  int height = gtk_widget_get_height(widget);
  GtkNative* native = gtk_widget_get_native(widget);
  if (width <= 0 || height <= 0 || !native) {
    return "nothing is shown to take a picture of";
  }
  GdkPaintable* paintable = gtk_widget_paintable_new(widget);
  GtkSnapshot* snapshot = gtk_snapshot_new();
  gdk_paintable_snapshot(paintable, GDK_SNAPSHOT(snapshot), width, height);
  g_object_unref(paintable);
  GskRenderNode* node = gtk_snapshot_free_to_node(snapshot);
  if (!node) {
    return "the widget drew nothing";
  }
  graphene_rect_t bounds =
      GRAPHENE_RECT_INIT(0, 0, static_cast<float>(width), static_cast<float>(height));
  GdkTexture* texture = gsk_renderer_render_texture(gtk_native_get_renderer(native), node, &bounds);
  gsk_render_node_unref(node);
  std::string error;
  if (!texture || !gdk_texture_save_to_png(texture, file.c_str())) {
    error = "cannot write " + file.string();
  }
  if (texture) {
    g_object_unref(texture);
  }
  return error;
}

}  // namespace platform::gtk
