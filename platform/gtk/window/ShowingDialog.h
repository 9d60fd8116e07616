#pragma once

#include <gtk/gtk.h>

namespace platform::gtk {

// The dialog a presenter shows, watched rather than owned. GTK destroys a
// dialog when it closes; the holder then forgets it. When the presenter
// goes first, the holder cuts the dialog off from it (every handler
// connected with the presenter's data) and destroys it, so that no answer
// of the dialog reaches a presenter that is gone.
class ShowingDialog {
 public:
  // handlerData: what the presenter passes as user data when it connects
  // to the dialog's signals (itself).
  explicit ShowingDialog(gpointer handlerData) : handlerData_(handlerData) {}
  ~ShowingDialog();
  ShowingDialog(const ShowingDialog&) = delete;
  ShowingDialog& operator=(const ShowingDialog&) = delete;

  // Watches a new dialog; one shown before lives on by itself.
  void watch(GtkWidget* dialog);
  // The dialog while it is there, visible or not.
  GtkWidget* get() const { return dialog_; }
  // The dialog while it shows: a closed one may linger a moment before it
  // is gone.
  GtkWidget* visible() const {
    return dialog_ && gtk_widget_get_visible(dialog_) ? dialog_ : nullptr;
  }

 private:
  static void onDestroyed(gpointer self, GObject* gone);
  void forget();

  gpointer handlerData_;
  GtkWidget* dialog_ = nullptr;
};

}  // namespace platform::gtk
