#include "platform/gtk/window/ActionBarToolbar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/trace/ScreenLines.h"

namespace platform::gtk {

ActionBarToolbar::ActionBarToolbar(GtkWidget* bar, GtkWidget* root, TraceSink& trace, int screen)
    : bar_(glib::GObjectPtr<GtkWidget>::retain(bar)), root_(root), trace_(trace), screen_(screen) {
  gtk_widget_set_size_request(bar_.get(), -1, kLayoutHeight);
}

ActionBarToolbar::~ActionBarToolbar() {
  if (animation_) {
    // Pausing calls no one; the animation then holds nothing of ours.
    adw_animation_pause(animation_.get());
  }
}

Rect ActionBarToolbar::frame() const {
  graphene_rect_t bounds;
  if (gtk_widget_get_mapped(bar_.get()) && gtk_widget_compute_bounds(bar_.get(), root_, &bounds)) {
    return Rect{bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height};
  }
  return last_;
}

void ActionBarToolbar::animateFrame(Rect frame, double duration) {
  trace_.line(trace::frame(screen_, frame, duration));
  last_ = frame;
  if (!(frame.height > 0)) {
    return;
  }
  // From where the bar is now, also when an earlier turn is still on its way.
  double from = gtk_widget_get_mapped(bar_.get()) ? gtk_widget_get_height(bar_.get()) : 0;
  if (from <= 0) {
    int requested = 0;
    gtk_widget_get_size_request(bar_.get(), nullptr, &requested);
    from = requested > 0 ? requested : kLayoutHeight;
  }
  double seconds =
      std::isfinite(duration) ? std::clamp(duration, 0.0, kLongestAnimationSeconds) : 0;
  if (!animation_) {
    AdwAnimationTarget* target = adw_callback_animation_target_new(onHeight, this, nullptr);
    animation_ = glib::GObjectPtr<AdwAnimation>(
        adw_timed_animation_new(bar_.get(), from, frame.height, 0, target));
    // UIKit's default curve for a view animation.
    adw_timed_animation_set_easing(ADW_TIMED_ANIMATION(animation_.get()), ADW_EASE_IN_OUT_CUBIC);
  } else {
    adw_animation_pause(animation_.get());
    adw_timed_animation_set_value_from(ADW_TIMED_ANIMATION(animation_.get()), from);
    adw_timed_animation_set_value_to(ADW_TIMED_ANIMATION(animation_.get()), frame.height);
  }
  adw_timed_animation_set_duration(ADW_TIMED_ANIMATION(animation_.get()),
                                   static_cast<guint>(std::lround(seconds * 1000)));
  adw_animation_reset(animation_.get());
  adw_animation_play(animation_.get());
}

void ActionBarToolbar::onHeight(double value, gpointer data) {
  auto* self = static_cast<ActionBarToolbar*>(data);
  gtk_widget_set_size_request(self->bar_.get(), -1, static_cast<int>(std::lround(value)));
}

}  // namespace platform::gtk
