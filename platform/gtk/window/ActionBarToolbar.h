#pragma once

#include <adwaita.h>
#include <gtk/gtk.h>

#include "platform/Toolbar.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/tracing/TraceSink.h"

namespace platform::gtk {

// The article's action bar at the foot of its screen.
class ActionBarToolbar final : public Toolbar {
 public:
  // The bar's height before the app sets a frame: the phone's toolbar in
  // portrait.
  static constexpr int kLayoutHeight = 44;
  // A turn's animation is never longer than this, whatever it is asked.
  static constexpr double kLongestAnimationSeconds = 5.0;

  ActionBarToolbar(GtkWidget* bar, GtkWidget* root, TraceSink& trace, int screen);
  // Stops a running animation first: it calls back into this object.
  ~ActionBarToolbar() override;
  ActionBarToolbar(const ActionBarToolbar&) = delete;
  ActionBarToolbar& operator=(const ActionBarToolbar&) = delete;

  Rect frame() const override;
  // The layout keeps the bar at the foot and as wide as the screen; the app's
  // frame decides its height, which moves there over the duration given (at
  // once when the desktop turns animations off or the bar is not showing).
  void animateFrame(Rect frame, double duration) override;

 private:
  static void onHeight(double value, gpointer self);

  glib::GObjectPtr<GtkWidget> bar_;
  GtkWidget* root_;
  TraceSink& trace_;
  int screen_;
  Rect last_{0, 0, 0, kLayoutHeight};
  glib::GObjectPtr<AdwAnimation> animation_;
};

}  // namespace platform::gtk
