#include "platform/gtk/ActionBarToolbar.h"

#include <string>

#include "platform/gtk/SceneView.h"
#include "platform/trace/TraceFormat.h"

namespace platform::gtk {

ActionBarToolbar::ActionBarToolbar(GtkWidget* bar, GtkWidget* root, TraceSink& trace, int screen)
    : bar_(bar), root_(root), trace_(trace), screen_(screen) {}

Rect ActionBarToolbar::frame() const {
  graphene_rect_t bounds;
  if (gtk_widget_get_mapped(bar_) && gtk_widget_compute_bounds(bar_, root_, &bounds)) {
    return Rect{bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height};
  }
  return last_;
}

void ActionBarToolbar::animateFrame(Rect frame, double duration) {
  trace_.line("frame " + std::to_string(screen_) + " " + trace::number(frame.x) + " " +
              trace::number(frame.y) + " " + trace::number(frame.width) + " " +
              trace::number(frame.height) + " " + trace::number(duration));
  last_ = frame;
  gtk_widget_set_size_request(bar_, -1, frame.height > 0 ? static_cast<int>(frame.height) : -1);
}

}  // namespace platform::gtk
