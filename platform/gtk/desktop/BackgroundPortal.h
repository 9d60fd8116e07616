#pragma once

#include <gio/gio.h>

#include <string>
#include <vector>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The desktop's Background portal (org.freedesktop.portal.Background): the
// app asks it to let the app run with no window, and to start it at login
// or not. A desktop without the portal (a bare session, many window
// managers) gets no question and no complaint: a debug line says so. The
// answer, which may come much later (the desktop can ask the reader), only
// goes to the log; the app receives either way while it runs.
class BackgroundPortal {
 public:
  explicit BackgroundPortal(GDBusConnection* session);
  ~BackgroundPortal();
  BackgroundPortal(const BackgroundPortal&) = delete;
  BackgroundPortal& operator=(const BackgroundPortal&) = delete;

  enum class Answer {
    Waiting,   // nothing asked yet, or no answer yet
    NoPortal,  // the desktop has none running
    Allowed,
    Refused,
  };

  // A later request replaces an earlier one still waiting for its answer.
  void request(const std::string& reason, bool autostart,
               const std::vector<std::string>& commandLine);

  // What the desktop said to the latest request.
  Answer answer() const { return answer_; }
  bool autostartAllowed() const { return autostart_; }

  // The object path the portal answers a request on, from the caller's
  // unique bus name and the request's token.
  static std::string requestPath(const std::string& uniqueName, const std::string& token);

 private:
  void forgetRequest();
  static void onCalled(GObject* source, GAsyncResult* result, gpointer self);
  static void onResponse(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                         GVariant* parameters, gpointer self);

  glib::GObjectPtr<GDBusConnection> session_;
  glib::GObjectPtr<GCancellable> cancellable_;
  unsigned subscription_ = 0;
  unsigned requests_ = 0;
  Answer answer_ = Answer::Waiting;
  bool autostart_ = false;
};

}  // namespace platform::gtk
