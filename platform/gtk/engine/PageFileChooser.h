#pragma once

#include <webkit/webkit.h>

namespace platform::gtk {

// The file chooser a page's file field opens (the engine opens one only
// from the reader's press), as a window that is never modal: the app's
// window, its header and Quit keep working while it is up. One at a time
// per view; a second request while one is up is cancelled.
class PageFileChooser {
 public:
  explicit PageFileChooser(WebKitWebView* view);
  ~PageFileChooser();
  PageFileChooser(const PageFileChooser&) = delete;
  PageFileChooser& operator=(const PageFileChooser&) = delete;

 private:
  static gboolean onRunFileChooser(WebKitWebView*, WebKitFileChooserRequest* request,
                                   gpointer self);
  static void onResponse(GtkNativeDialog* dialog, int response, gpointer self);
  void end();

  WebKitWebView* view_;
  GtkFileChooserNative* chooser_ = nullptr;
  WebKitFileChooserRequest* request_ = nullptr;
};

}  // namespace platform::gtk
