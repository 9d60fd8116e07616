#pragma once

#include <webkit/webkit.h>

#include <functional>
#include <string>

#include "platform/ScriptDialogBudget.h"
#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// A page's script dialogs (alert, confirm, prompt), shown by the shell
// inside the page's own area, never as a window of their own: the header,
// the back button and Quit keep working while one waits. They are bounded
// as browsers bound them (ScriptDialogBudget): after a few in a short time
// the dialog also offers "Stopp sidens dialoger", and a stopped page shows
// none, each answered at once as dismissed; one that goes on asking as fast
// as it is answered is ended (the owner's endPage, on the next turn of the
// main loop). A "leave this page?" question
// (beforeunload) is answered yes at once: a page cannot keep the reader.
//
// The card lives in the overlay over the page; a view with no overlay
// (the menu) shows no dialogs. One dialog at most waits, since the page
// waits for its answer. Destroyed, it answers the one waiting as dismissed
// and disconnects from the view.
class ScriptDialogs {
 public:
  enum class Choice {
    Accept,   // "OK"
    Dismiss,  // "Avbryt"
    Stop,     // "Stopp sidens dialoger": dismissed, and no more from the page
  };

  ScriptDialogs(WebKitWebView* view, GtkWidget* overlay, std::function<void()> endPage = {});
  ~ScriptDialogs();
  ScriptDialogs(const ScriptDialogs&) = delete;
  ScriptDialogs& operator=(const ScriptDialogs&) = delete;

  bool isShowing() const { return waiting_ != nullptr; }
  const std::string& message() const { return message_; }
  bool offersStop() const;
  // Whether the page's script may still be running on: it waits in a
  // dialog, or its dialogs were stopped (a flood goes on without them).
  bool scriptMayRunOn() const { return waiting_ != nullptr || budget_.stopped(); }
  // False when no dialog waits.
  bool choose(Choice choice);

 private:
  static gboolean onScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer self);
  static void onButton(GtkButton* button, gpointer self);
  static gboolean onEndPage(gpointer self);
  void show(WebKitScriptDialog* dialog, bool offerStop);
  std::string host() const;

  WebKitWebView* view_;
  glib::GObjectPtr<GtkWidget> overlay_;
  glib::GObjectPtr<GtkWidget> card_;
  GtkWidget* heading_ = nullptr;
  GtkWidget* text_ = nullptr;
  GtkWidget* entry_ = nullptr;
  GtkWidget* dismiss_ = nullptr;
  GtkWidget* accept_ = nullptr;
  GtkWidget* stop_ = nullptr;
  ScriptDialogBudget budget_;
  WebKitScriptDialog* waiting_ = nullptr;
  std::function<void()> endPage_;
  guint ending_ = 0;
  std::string message_;
};

}  // namespace platform::gtk
