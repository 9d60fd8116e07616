#pragma once

#include <gtk/gtk.h>

#include "platform/Toolbar.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// The article's action bar at the foot of its screen.
class ActionBarToolbar final : public Toolbar {
 public:
  ActionBarToolbar(GtkWidget* bar, GtkWidget* root, TraceSink& trace, int screen);

  Rect frame() const override;
  // The layout keeps the bar at the foot and as wide as the screen; the app's
  // frame decides its height.
  void animateFrame(Rect frame, double duration) override;

 private:
  GtkWidget* bar_;
  GtkWidget* root_;
  TraceSink& trace_;
  int screen_;
  Rect last_{0, 0, 0, 44};
};

}  // namespace platform::gtk
