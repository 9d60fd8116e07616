#pragma once

#include <gtk/gtk.h>

#include <string>

namespace platform::gtk {

// A real press and release of the pointer's first button at a point of a
// widget, sent through the X server's test extension, so that the widget
// and the engine inside it receive it as they would from the reader's
// mouse. Works on an X11 display only (the tests' virtual one); the answer
// says why not otherwise, and is empty when the click was sent.
class PointerClick {
 public:
  static std::string at(GtkWidget* widget, double x, double y);
};

}  // namespace platform::gtk
