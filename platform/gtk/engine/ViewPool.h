#pragma once

#include <webkit/webkit.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// Web views made ahead of need. Opening an article makes a screen with two
// new views (the page and the menu), and making them is most of what the
// app adds to the engine's own time between the tap and the article's load;
// made while the main loop has nothing else to do, they are ready when the
// tap comes.
//
// The pool holds at most one screen's worth (`kCapacity`, the page and the
// menu): views that have never loaded cost little, but each is a page in
// the web process, and more than one screen is rarely opened at a time.
// After a view is taken, or when the pool starts, it makes one view per
// idle turn of the main loop until it is full again.
//
// Views are made by the engine's own function, exactly as one made on
// demand, and nothing of the pool stays on a view it hands out: the taker
// cannot tell the two apart. A view whose web process died is never handed
// out: when the process dies the pool drops every view it holds and makes
// new ones, which start with a live process. Main thread only.
class ViewPool {
 public:
  using View = glib::GObjectPtr<WebKitWebView>;
  using Make = std::function<View()>;

  static constexpr std::size_t kCapacity = 2;

  // Makes nothing yet: fill() starts it.
  explicit ViewPool(Make make, std::size_t capacity = kCapacity);
  ~ViewPool();
  ViewPool(const ViewPool&) = delete;
  ViewPool& operator=(const ViewPool&) = delete;

  // Starts making views, one per idle turn, until the pool is full.
  void fill();
  // A ready view, or an empty one when none is ready (the caller makes its
  // own). Taking one starts the refill.
  View take();
  // The web process died: every held view goes, and new ones are made.
  void discard();
  // Every held view goes at once and none is made until fill() again (the
  // app keeps no web view while its window is closed).
  void empty();

  std::size_t ready() const { return views_.size(); }
  std::size_t capacity() const { return capacity_; }

 private:
  void schedule();
  void cancel();
  // Makes one view; true while the pool is still not full.
  bool makeOne();
  void release(WebKitWebView* view);

  static gboolean onIdle(gpointer data);
  static void onProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);

  Make make_;
  std::size_t capacity_;
  std::vector<View> views_;
  // Views of a dead process, let go at the next idle turn.
  std::vector<View> dropped_;
  guint source_ = 0;
  // Ended first in the destructor; the idle turn watches it.
  Lifetime lifetime_;
};

}  // namespace platform::gtk
