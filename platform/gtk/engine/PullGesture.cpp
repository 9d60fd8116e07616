/*
 * Watches a web view for a downward pull at the top of the page and pulls the refresh control.
 * Scroll steps and touch drags feed the same state, which begin() resets before asking the page by
 * script whether it is at its top. That answer comes later, so both it and the movement go through
 * consider(), which fires once the last condition is met, whichever comes last.
 */
#include "platform/gtk/engine/PullGesture.h"

#include <memory>
#include <utility>

#include "platform/gtk/engine/ScriptAnswer.h"

namespace platform::gtk {
namespace {

// How far (logical pixels) the page has to be pulled down at its top.
constexpr double kPullDistance = 80;

// What the late answer carries: the gesture, and whether it is still there.
struct LateAnswer {
  // Checked before gesture is followed, since that pointer dangles once the PullGesture is gone.
  Lifetime::Watch alive;
  PullGesture* gesture;
};

}  // namespace

PullGesture::PullGesture(WebKitWebView* view, std::function<PullToRefresh*()> control)
    : view_(view), control_(std::move(control)), cancellable_(g_cancellable_new()) {
  GtkWidget* widget = GTK_WIDGET(view_);
  // Seen before the engine scrolls, and never claimed, so the page still
  // scrolls as usual.
  scrollController_ = gtk_event_controller_scroll_new(GTK_EVENT_CONTROLLER_SCROLL_VERTICAL);
  gtk_event_controller_set_propagation_phase(scrollController_, GTK_PHASE_CAPTURE);
  g_signal_connect(scrollController_, "scroll-begin", G_CALLBACK(onScrollBegin), this);
  g_signal_connect(scrollController_, "scroll", G_CALLBACK(onScroll), this);
  g_signal_connect(scrollController_, "scroll-end", G_CALLBACK(onScrollEnd), this);
  // The widget takes ownership of the controller; the pointer kept here is borrowed, and good
  // until the destructor removes it.
  gtk_widget_add_controller(widget, scrollController_);

  dragGesture_ = gtk_gesture_drag_new();
  // A drag with the mouse, such as selecting text, must not count as a pull.
  gtk_gesture_single_set_touch_only(GTK_GESTURE_SINGLE(dragGesture_), TRUE);
  gtk_event_controller_set_propagation_phase(GTK_EVENT_CONTROLLER(dragGesture_), GTK_PHASE_CAPTURE);
  g_signal_connect(dragGesture_, "drag-begin", G_CALLBACK(onDragBegin), this);
  g_signal_connect(dragGesture_, "drag-update", G_CALLBACK(onDragUpdate), this);
  gtk_widget_add_controller(widget, GTK_EVENT_CONTROLLER(dragGesture_));
}

PullGesture::~PullGesture() {
  lifetime_.end();
  g_cancellable_cancel(cancellable_.get());
  // Disconnected before removal, since removing a controller drops the widget's reference and may
  // free it.
  g_signal_handlers_disconnect_by_data(scrollController_, this);
  g_signal_handlers_disconnect_by_data(dragGesture_, this);
  gtk_widget_remove_controller(GTK_WIDGET(view_), scrollController_);
  gtk_widget_remove_controller(GTK_WIDGET(view_), GTK_EVENT_CONTROLLER(dragGesture_));
}

void PullGesture::begin() {
  active_ = true;
  atTop_ = false;
  fired_ = false;
  distance_ = 0;
  if (control_()) {
    askWhetherAtTop();
  }
}

void PullGesture::askWhetherAtTop() {
  static constexpr char kScript[] = "(window.scrollY || 0) <= 0";
  // onAtTopAnswered takes over the LateAnswer and deletes it. The callback runs after a cancel
  // too, so it is freed then as well.
  webkit_web_view_evaluate_javascript(view_, kScript, -1, nullptr, nullptr, cancellable_.get(),
                                      onAtTopAnswered, new LateAnswer{lifetime_.watch(), this});
}

void PullGesture::onAtTopAnswered(GObject* source, GAsyncResult* result, gpointer data) {
  std::unique_ptr<LateAnswer> late(static_cast<LateAnswer*>(data));
  const ScriptAnswer answer(source, result);
  if (answer.answered() && late->alive.alive()) {
    late->gesture->considerAnswer(answer.truth());
  }
}

void PullGesture::considerAnswer(bool atTop) {
  atTop_ = atTop;
  consider();
}

void PullGesture::consider() {
  // The distance itself is enough: 79 waits, 80 fires.
  if (!active_ || !atTop_ || fired_ || distance_ < kPullDistance) {
    return;
  }
  // Asked for again, as the control may have changed since begin(). fired_ is set before pull(),
  // so nothing pull() leads to can fire it again in this gesture.
  if (PullToRefresh* control = control_()) {
    fired_ = true;
    control->pull();
  }
}

void PullGesture::onScrollBegin(GtkEventControllerScroll*, gpointer data) {
  static_cast<PullGesture*>(data)->begin();
}

gboolean PullGesture::onScroll(GtkEventControllerScroll*, double, double dy, gpointer data) {
  auto* self = static_cast<PullGesture*>(data);
  // Steps add up until one is not negative: -30, -30 and -30 make 90, past the 80 needed, but a
  // following 5 sets the sum back to 0.
  if (self->active_) {
    // Fingers moving down scroll towards the top: negative steps.
    self->distance_ = dy < 0 ? self->distance_ - dy : 0;
    self->consider();
  }
  return FALSE;
}

void PullGesture::onScrollEnd(GtkEventControllerScroll*, gpointer data) {
  // An answer that arrives after the scroll has ended no longer fires.
  static_cast<PullGesture*>(data)->active_ = false;
}

void PullGesture::onDragBegin(GtkGestureDrag*, double, double, gpointer data) {
  static_cast<PullGesture*>(data)->begin();
}

void PullGesture::onDragUpdate(GtkGestureDrag*, double, double y, gpointer data) {
  auto* self = static_cast<PullGesture*>(data);
  // GTK gives the offset from where the drag began, so it replaces the distance: 50 and then 85
  // means 85, not 135.
  self->distance_ = y;
  self->consider();
}

}  // namespace platform::gtk
