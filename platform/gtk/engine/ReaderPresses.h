#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>

namespace platform::gtk {

class WebEngine;

// The reader's own presses on a web view (pointer, touch, Enter, space),
// which no page can make, and what each may still start: one download and
// one window of the page's per press. The engine numbers the presses across
// its views (the hand-off rule's "once per press" holds across them).
//
// Lifetime: owned with the view's widget and gone before it; its controller
// is removed in the destructor.
class ReaderPresses {
 public:
  // pressed: told of each press, after it is counted.
  ReaderPresses(GtkWidget* widget, WebEngine& engine, std::function<void()> pressed);
  ~ReaderPresses();
  ReaderPresses(const ReaderPresses&) = delete;
  ReaderPresses& operator=(const ReaderPresses&) = delete;

  // The latest press; 0 before any.
  std::uint64_t latest() const { return latest_; }

  // A navigation that is no redirect begins: a reader's link or form holds
  // the latest press from now on, any other none.
  void navigationStarted(bool readersLinkOrForm) {
    navigationPress_ = readersLinkOrForm ? latest_ : 0;
  }
  // Whether the navigation under way may start a download: a reader's, by a
  // press that has started none.
  bool mayDownload() const { return navigationPress_ > downloadPress_; }
  void downloadStarted() { downloadPress_ = navigationPress_; }
  // Whether a window the page opens may be followed, using up the press.
  bool takeForWindow();

 private:
  static gboolean onInputEvent(GtkEventControllerLegacy*, GdkEvent* event, gpointer self);
  void press();

  GtkWidget* widget_;
  WebEngine& engine_;
  std::function<void()> pressed_;
  GtkEventController* controller_ = nullptr;
  std::uint64_t latest_ = 0;
  // The press behind the navigation under way when a reader's link or form
  // started it (0 otherwise; a redirect keeps it), and the press that last
  // started a download: one file per tap.
  std::uint64_t navigationPress_ = 0;
  std::uint64_t downloadPress_ = 0;
  // The press that last opened a page's window: one per tap.
  std::uint64_t windowPress_ = 0;
};

}  // namespace platform::gtk
