#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>

#include "platform/Lifetime.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/engine/PullToRefresh.h"

namespace platform::gtk {

// Pull-to-refresh on a web view: a scroll (touchpad, wheel) or a touch drag
// downwards, begun while the page is at its top and pulled far enough,
// pulls the view's refresh control once per gesture. The page is asked
// whether it is at its top when the gesture begins.
//
// Lifetime: owned by the view's owner, and gone before the view. Its
// controllers are removed and its question cancelled in the destructor;
// a late answer finds it gone.
class PullGesture {
 public:
  // control: the view's refresh control at the time of a gesture, or null
  // when it has none.
  PullGesture(WebKitWebView* view, std::function<PullToRefresh*()> control);
  ~PullGesture();
  PullGesture(const PullGesture&) = delete;
  PullGesture& operator=(const PullGesture&) = delete;

  // The page's answer to whether it is scrolled to its top.
  void considerAnswer(bool atTop);

 private:
  void begin();
  void askWhetherAtTop();
  void consider();

  static void onScrollBegin(GtkEventControllerScroll*, gpointer self);
  static gboolean onScroll(GtkEventControllerScroll*, double dx, double dy, gpointer self);
  static void onScrollEnd(GtkEventControllerScroll*, gpointer self);
  static void onDragBegin(GtkGestureDrag*, double x, double y, gpointer self);
  static void onDragUpdate(GtkGestureDrag*, double x, double y, gpointer self);
  static void onAtTopAnswered(GObject* source, GAsyncResult* result, gpointer data);

  WebKitWebView* view_;
  std::function<PullToRefresh*()> control_;
  glib::GObjectPtr<GCancellable> cancellable_;
  // Ended first in the destructor; the late answer watches it.
  Lifetime lifetime_;
  GtkEventController* scrollController_ = nullptr;
  GtkGesture* dragGesture_ = nullptr;
  // Within one gesture.
  bool active_ = false;
  bool atTop_ = false;
  bool fired_ = false;
  double distance_ = 0;
};

}  // namespace platform::gtk
