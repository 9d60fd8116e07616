#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include "platform/Lifetime.h"
#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

class GtkPlatform;

// The reader's "Logg ut av avisen" in the app's menu: after the reader has
// confirmed it, what the sites stored in the app's network session goes
// (cookies, the login's among them, local storage and the caches), then the
// window returns to the front page and reloads it, so no page shown was
// drawn for the reader logged in. The app's own files stay as they are: the
// advertising identifier is kept or not as the advertising setting says.
//
// One question and one clearing at a time: asking again while either is
// under way does nothing, however often a program on the session bus
// activates the action.
class SiteSignOut {
 public:
  static constexpr const char* kMenuLabel = "Logg ut av avisen";
  static constexpr const char* kQuestion = "Logge ut av avisen?";
  static constexpr const char* kConfirm = "Logg ut";
  static constexpr const char* kCancel = "Avbryt";

  explicit SiteSignOut(GtkPlatform& platform);
  ~SiteSignOut();
  SiteSignOut(const SiteSignOut&) = delete;
  SiteSignOut& operator=(const SiteSignOut&) = delete;

  // Asks the reader; nothing without a window to ask over.
  void ask();

 private:
  struct Pending;

  // The question to follow (a weak pointer, nulled when it goes), or none.
  void follow(GtkWidget* dialog);
  void clear();
  void cleared();
  static void onCleared(GObject* manager, GAsyncResult* result, gpointer pending);

  GtkPlatform& platform_;
  glib::GObjectPtr<GCancellable> cancellable_;
  // The last question asked, until it goes.
  GtkWidget* question_ = nullptr;
  bool clearing_ = false;
  Lifetime lifetime_;
};

}  // namespace platform::gtk
