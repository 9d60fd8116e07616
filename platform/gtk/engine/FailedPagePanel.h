#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The shell's own small page over a page that failed to load: what
// happened, why in plain words, and a button that tries the same request
// again. It is a widget of the app, not a page in the engine, so it starts
// no load of its own that the app would take for the page's, and it
// follows the app's light or dark style like the rest of the chrome.
//
// The panel lives in a slot of the layout that lies over the page web view
// and under the menu; it owns its widgets, and leaves the slot when it goes.
class FailedPagePanel {
 public:
  enum class Kind {
    LoadFailed,   // the page did not come
    PageStopped,  // its web process died again soon after a reload: not reloaded again
  };

  FailedPagePanel(GtkWidget* slot, std::function<void()> retry);
  ~FailedPagePanel();
  FailedPagePanel(const FailedPagePanel&) = delete;
  FailedPagePanel& operator=(const FailedPagePanel&) = delete;

  void show(Kind kind, const std::string& reason);
  void hide();
  bool isShown() const;
  GtkWidget* retryButton() const { return retryButton_.get(); }
  const std::string& reason() const { return reason_; }
  const std::string& title() const { return title_; }

 private:
  static void onRetry(GtkButton*, gpointer self);

  // Held: the layout may let go of its widgets before the panel goes.
  glib::GObjectPtr<GtkWidget> slot_;
  glib::GObjectPtr<GtkWidget> page_;
  glib::GObjectPtr<GtkWidget> retryButton_;
  std::function<void()> retry_;
  std::string title_;
  std::string reason_;
};

}  // namespace platform::gtk
