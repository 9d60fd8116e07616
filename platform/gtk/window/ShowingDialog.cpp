/*
 * Tracks a dialog through a GObject weak reference, which clears dialog_ when the dialog is
 * disposed of. A non-null dialog_ means that reference is still registered, so both ways of
 * letting go take it off.
 */
#include "platform/gtk/window/ShowingDialog.h"

#include <utility>

namespace platform::gtk {

ShowingDialog::~ShowingDialog() {
  if (GtkWidget* dialog = std::exchange(dialog_, nullptr)) {
    // Taken off before the destroy below, which could otherwise call back into this object.
    g_object_weak_unref(G_OBJECT(dialog), onDestroyed, this);
    g_signal_handlers_disconnect_by_data(dialog, handlerData_);
    gtk_window_destroy(GTK_WINDOW(dialog));
  }
}

void ShowingDialog::watch(GtkWidget* dialog) {
  forget();
  dialog_ = dialog;
  g_object_weak_ref(G_OBJECT(dialog), onDestroyed, this);
}

void ShowingDialog::forget() {
  if (GtkWidget* dialog = std::exchange(dialog_, nullptr)) {
    g_object_weak_unref(G_OBJECT(dialog), onDestroyed, this);
  }
}

void ShowingDialog::onDestroyed(gpointer data, GObject* gone) {
  auto* self = static_cast<ShowingDialog*>(data);
  if (self->dialog_ == GTK_WIDGET(gone)) {
    self->dialog_ = nullptr;
  }
}

}  // namespace platform::gtk
