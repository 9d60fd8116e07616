/*
 * Turns a point in a widget's own coordinates into a pixel of the root window, then has the X
 * server move the pointer there and press and release button 1. Each check that fails returns its
 * reason before any event is sent.
 */
#include "platform/gtk/journey/PointerClick.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/x11/gdkx.h>

#include <cmath>

namespace platform::gtk {

std::string PointerClick::at(GtkWidget* widget, double x, double y) {
  GtkNative* native = gtk_widget_get_native(widget);
  GdkSurface* surface = native ? gtk_native_get_surface(native) : nullptr;
  if (!surface || !GDK_IS_X11_SURFACE(surface)) {
    return "a real click needs an X11 display";
  }
  graphene_point_t inWidget = GRAPHENE_POINT_INIT(static_cast<float>(x), static_cast<float>(y));
  graphene_point_t inNative;
  if (!gtk_widget_compute_point(widget, GTK_WIDGET(native), &inWidget, &inNative)) {
    return "the widget is not in its window";
  }
  double offsetX = 0;
  double offsetY = 0;
  gtk_native_get_surface_transform(native, &offsetX, &offsetY);
  Display* display = gdk_x11_display_get_xdisplay(gdk_surface_get_display(surface));
  Window window = gdk_x11_surface_get_xid(surface);
  int event = 0;
  int error = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
    return "the X server has no test extension";
  }
  // GTK counts in logical units and X in device pixels, so the scale comes in after the surface
  // offset is added: at scale 2, a point at 100 with an offset of 14 becomes pixel 228.
  int scale = gdk_surface_get_scale_factor(surface);
  int rootX = 0;
  int rootY = 0;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display),
                        static_cast<int>(std::lround((inNative.x + offsetX) * scale)),
                        static_cast<int>(std::lround((inNative.y + offsetY) * scale)), &rootX,
                        &rootY, &child);
  XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  // Xlib buffers requests; the flush sends them without waiting for the server to handle them.
  XFlush(display);
  return {};
}

}  // namespace platform::gtk
