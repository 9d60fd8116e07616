/*
 * Answers a page's print request with a dialog when a recent, unspent press stands behind it, and
 * otherwise swallows the request. The view's owner reports presses through pressed(), which counts
 * and times them, and the print signal compares that count with the one last spent. The dialog
 * outlives the signal handler, so the operation travels with it until the response, where OK
 * passes on the chosen settings and starts printing.
 */
#include "platform/gtk/engine/ReaderPrint.h"

#include <gtk/gtkunixprint.h>

namespace platform::gtk {
namespace {

// What a dialog on screen holds: the engine's operation, until answered.
struct Asked {
  WebKitPrintOperation* operation;
};

void onResponse(GtkDialog* dialog, int response, gpointer data) {
  auto* asked = static_cast<Asked*>(data);
  if (response == GTK_RESPONSE_OK) {
    GtkPrintUnixDialog* print = GTK_PRINT_UNIX_DIALOG(dialog);
    // The dialog gives the settings to the caller to free, but keeps ownership of the page setup.
    g_autoptr(GtkPrintSettings) settings = gtk_print_unix_dialog_get_settings(print);
    webkit_print_operation_set_print_settings(asked->operation, settings);
    webkit_print_operation_set_page_setup(asked->operation,
                                          gtk_print_unix_dialog_get_page_setup(print));
    webkit_print_operation_print(asked->operation);
  }
  // Gives back the reference taken in onPrint, whether the answer was OK or not.
  g_object_unref(asked->operation);
  delete asked;
  gtk_window_destroy(GTK_WINDOW(dialog));
}

}  // namespace

ReaderPrint::ReaderPrint(WebKitWebView* view) : view_(view) {
  g_signal_connect(view_, "print", G_CALLBACK(onPrint), this);
}

ReaderPrint::~ReaderPrint() { g_signal_handlers_disconnect_by_data(view_, this); }

void ReaderPrint::pressed() {
  ++presses_;
  lastPress_ = g_get_monotonic_time();
}

gboolean ReaderPrint::onPrint(WebKitWebView* view, WebKitPrintOperation* operation, gpointer data) {
  auto* self = static_cast<ReaderPrint*>(data);
  // With 3 presses and 2 spent, a request 4 seconds after the last press passes. A second request
  // finds 3 against 3 and fails, and so does one made 6 seconds after the press.
  const bool asked = self->presses_ > self->printedPress_ &&
                     g_get_monotonic_time() - self->lastPress_ <= kPressToPrintMicroseconds;
  if (!asked) {
    g_debug("a page's print() without the reader's press was not carried out");
    // TRUE marks the signal as handled, which keeps WebKit from showing its own print dialog.
    return TRUE;
  }
  // Spends every press so far, not just one: after 5 presses and one dialog, only a sixth allows
  // another.
  self->printedPress_ = self->presses_;
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  GtkWidget* dialog =
      gtk_print_unix_dialog_new("Skriv ut", GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr);
  gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
  gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
  gtk_print_unix_dialog_set_embed_page_setup(GTK_PRINT_UNIX_DIALOG(dialog), TRUE);
  if (GtkPrintSettings* settings = webkit_print_operation_get_print_settings(operation)) {
    gtk_print_unix_dialog_set_settings(GTK_PRINT_UNIX_DIALOG(dialog), settings);
  }
  // The extra reference keeps the operation alive after this handler returns, since the answer
  // comes later.
  g_signal_connect(dialog, "response", G_CALLBACK(onResponse),
                   new Asked{WEBKIT_PRINT_OPERATION(g_object_ref(operation))});
  gtk_window_present(GTK_WINDOW(dialog));
  return TRUE;
}

}  // namespace platform::gtk
