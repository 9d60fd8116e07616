#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <optional>
#include <string>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The title of a page whose engine has none yet, right after its load: the
// page is asked for it, and the engine's own title is taken if it comes
// first, for a short while at most. All of it on the main loop, nothing
// waited for in place. Done runs once with the title ("" for a page that
// has none, or when the time is up), or with nothing when the page left
// the window meanwhile. Destroying the wait before then cancels it, and
// done never runs.
class PageTitleWait {
 public:
  using Done = std::function<void(std::optional<std::string> title)>;

  PageTitleWait(WebKitWebView* view, unsigned boundMs, Done done);
  ~PageTitleWait();
  PageTitleWait(const PageTitleWait&) = delete;
  PageTitleWait& operator=(const PageTitleWait&) = delete;

  // The longest title taken from a page: it becomes a dialog's heading.
  static constexpr long kMaxTitleCharacters = 500;
  // A page's title as the sheet takes it: "" for none or for text that is
  // not UTF-8, at most kMaxTitleCharacters characters (a longer one is cut
  // and ends in "…").
  static std::string bounded(const char* text);

 private:
  static void onTitle(GObject*, GParamSpec*, gpointer self);
  static gboolean onTimeout(gpointer self);
  static void onAnswer(GObject* source, GAsyncResult* result, gpointer self);
  void finish(std::string title);
  void stop();

  glib::GObjectPtr<WebKitWebView> view_;
  glib::GObjectPtr<GCancellable> cancellable_;
  guint timeout_ = 0;
  gulong titleHandler_ = 0;
  Done done_;
};

}  // namespace platform::gtk
