#pragma once

#include <gio/gio.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

class GtkPlatform;

// A journey's `shot NAME`: a PNG of the window (or of the dialog showing,
// with the share popover drawn in where it stands), taken once what the
// steps before caused is drawn. First every web view on view is asked for
// two animation frames, so the engine has painted its page; then the
// toolkit draws a few frames more, so the engine's picture and every widget
// are laid out and on screen. No fixed pause: as fast as the window draws.
class JourneyShot {
 public:
  // `done` hears once: nothing when the file is written, else what went
  // wrong. It is not called after the shot is gone.
  JourneyShot(GtkPlatform& platform, std::filesystem::path file,
              std::function<void(std::optional<std::string> failure)> done);
  ~JourneyShot();
  JourneyShot(const JourneyShot&) = delete;
  JourneyShot& operator=(const JourneyShot&) = delete;

  void take();

 private:
  // What the picture is of: the dialog showing, or else the window.
  GtkWidget* target() const;
  void pagesDrawn();
  void save();
  void finish(std::optional<std::string> failure);

  static void onFramesAnswer(GObject* source, GAsyncResult* result, gpointer self);
  static gboolean onTick(GtkWidget* widget, GdkFrameClock*, gpointer self);
  static gboolean onSave(gpointer self);

  GtkPlatform& platform_;
  std::filesystem::path file_;
  std::function<void(std::optional<std::string>)> done_;
  // Cancels the engine's late answers when the shot goes.
  glib::GObjectPtr<GCancellable> cancellable_;
  int pendingPages_ = 0;
  // The widget whose frames are counted: the dialog showing, or the window.
  glib::GObjectPtr<GtkWidget> ticking_;
  guint tick_ = 0;
  int ticks_ = 0;
  guint save_ = 0;
  bool finished_ = false;
};

}  // namespace platform::gtk
