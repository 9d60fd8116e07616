/*
 * Answers a web view's file requests with a native GTK chooser and hands the picked local paths
 * back to the page. onRunFileChooser keeps the dialog and a reference to the request; onResponse
 * settles the request and calls end() to let both go. The two are set and cleared together, so a
 * non-null chooser_ means one is already open.
 */
#include "platform/gtk/engine/PageFileChooser.h"

#include <string>
#include <vector>

namespace platform::gtk {

PageFileChooser::PageFileChooser(WebKitWebView* view) : view_(view) {
  g_signal_connect(view_, "run-file-chooser", G_CALLBACK(onRunFileChooser), this);
}

PageFileChooser::~PageFileChooser() {
  // view_ is held without a reference, so the view must still exist here.
  g_signal_handlers_disconnect_by_data(view_, this);
  if (request_) {
    webkit_file_chooser_request_cancel(request_);
  }
  end();
}

gboolean PageFileChooser::onRunFileChooser(WebKitWebView* view, WebKitFileChooserRequest* request,
                                           gpointer data) {
  auto* self = static_cast<PageFileChooser*>(data);
  if (self->chooser_) {
    webkit_file_chooser_request_cancel(request);
    // TRUE tells the engine the request is dealt with, so its default chooser does not open.
    return TRUE;
  }
  GtkRoot* root = gtk_widget_get_root(GTK_WIDGET(view));
  const bool several = webkit_file_chooser_request_get_select_multiple(request);
  self->chooser_ = gtk_file_chooser_native_new(several ? "Velg filer" : "Velg fil",
                                               GTK_IS_WINDOW(root) ? GTK_WINDOW(root) : nullptr,
                                               GTK_FILE_CHOOSER_ACTION_OPEN, "Velg", "Avbryt");
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(self->chooser_), FALSE);
  gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(self->chooser_), several);
  if (GtkFileFilter* filter = webkit_file_chooser_request_get_mime_types_filter(request)) {
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(self->chooser_), filter);
  }
  // The answer comes after this handler has returned, so the request needs a reference of its own
  // until end().
  self->request_ = WEBKIT_FILE_CHOOSER_REQUEST(g_object_ref(request));
  g_signal_connect(self->chooser_, "response", G_CALLBACK(onResponse), self);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(self->chooser_));
  return TRUE;
}

void PageFileChooser::onResponse(GtkNativeDialog* dialog, int response, gpointer data) {
  auto* self = static_cast<PageFileChooser*>(data);
  std::vector<std::string> paths;
  if (response == GTK_RESPONSE_ACCEPT) {
    g_autoptr(GListModel) files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(dialog));
    for (guint i = 0; i < g_list_model_get_n_items(files); ++i) {
      g_autoptr(GFile) file = G_FILE(g_list_model_get_item(files, i));
      g_autofree char* path = g_file_get_path(file);
      // A file with no local path gives null and is skipped; if that leaves nothing, the request
      // is cancelled as if nothing was picked.
      if (path) {
        paths.emplace_back(path);
      }
    }
  }
  if (paths.empty()) {
    webkit_file_chooser_request_cancel(self->request_);
  } else {
    // These pointers borrow from paths, which must stay unchanged until the call. The array ends
    // in null: two files make three entries.
    std::vector<const char*> given;
    for (const std::string& path : paths) {
      given.push_back(path.c_str());
    }
    given.push_back(nullptr);
    webkit_file_chooser_request_select_files(self->request_, given.data());
  }
  self->end();
}

void PageFileChooser::end() {
  if (chooser_) {
    // Destroying a native dialog does not release the caller's reference, so the unref is needed
    // as well.
    g_signal_handlers_disconnect_by_data(chooser_, this);
    gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(chooser_));
    g_object_unref(chooser_);
    chooser_ = nullptr;
  }
  if (request_) {
    g_object_unref(request_);
    request_ = nullptr;
  }
}

}  // namespace platform::gtk
