#include "platform/gtk/DialogShareSheet.h"

#include "platform/gtk/AppWindow.h"
#include "platform/gtk/SystemHandler.h"
#include "platform/gtk/tracing/TraceSink.h"
#include "platform/trace/TraceFormat.h"

namespace platform::gtk {
namespace {

struct Shared {
  std::string title;
  std::string address;
  bool web = false;
};

void freeShared(gpointer data) { delete static_cast<Shared*>(data); }

std::string escaped(const std::string& text) {
  gchar* out = g_uri_escape_string(text.c_str(), nullptr, FALSE);
  std::string result = out;
  g_free(out);
  return result;
}

}  // namespace

DialogShareSheet::~DialogShareSheet() {
  if (showing_) {
    g_object_weak_unref(G_OBJECT(showing_), onDestroyed, this);
    g_signal_handlers_disconnect_by_data(showing_, this);
    gtk_window_destroy(GTK_WINDOW(showing_));
  }
}

std::string DialogShareSheet::mailtoFor(const std::string& title, const std::string& address) {
  return "mailto:?subject=" + escaped(title) + "&body=" + escaped(address);
}

void DialogShareSheet::presentShareSheet(std::vector<ActivityItem> items,
                                         std::optional<PopoverAnchor> popover, bool) {
  auto* shared = new Shared();
  bool haveTitle = false;
  bool haveAddress = false;
  for (const ActivityItem& item : items) {
    if (const auto* text = std::get_if<std::string>(&item); text && !haveTitle) {
      shared->title = *text;
      haveTitle = true;
    } else if (const auto* url = std::get_if<Url>(&item); url && !haveAddress) {
      shared->address = url->absoluteString();
      shared->web = url->isHttpOrHttps();
      haveAddress = true;
    }
  }
  context_.trace.line("share " + std::to_string(context_.trace.currentScreen()) + " " +
                      trace::quote(shared->title) + " " + trace::quote(shared->address) +
                      (popover ? " anchored" : " plain"));

  GtkWindow* parent = context_.window ? context_.window->gtkWindow() : nullptr;
  const char* heading = shared->title.empty() ? "Del siden" : shared->title.c_str();
  GtkWidget* dialog = adw_message_dialog_new(parent, heading, shared->address.c_str());
  auto* message = ADW_MESSAGE_DIALOG(dialog);
  // A narrow dialog stacks its buttons last-added first: cancel ends up at
  // the foot, copying the link at the top.
  adw_message_dialog_add_response(message, "cancel", "Avbryt");
  adw_message_dialog_add_response(message, "email", "E-post");
  // Only a web address goes to the browser: the page's own address could
  // be anything.
  if (shared->web) {
    adw_message_dialog_add_response(message, "browser", "Åpne i nettleser");
  }
  adw_message_dialog_add_response(message, "copy", "Kopier lenke");
  adw_message_dialog_set_default_response(message, "copy");
  adw_message_dialog_set_close_response(message, "cancel");
  g_object_set_data_full(G_OBJECT(dialog), "fp-share", shared, freeShared);
  g_signal_connect(dialog, "response", G_CALLBACK(onResponse), this);
  if (showing_) {
    g_object_weak_unref(G_OBJECT(showing_), onDestroyed, this);
  }
  showing_ = dialog;
  g_object_weak_ref(G_OBJECT(dialog), onDestroyed, this);
  gtk_window_present(GTK_WINDOW(dialog));
}

bool DialogShareSheet::respond(const std::string& choice) {
  if (!showingDialog() ||
      !adw_message_dialog_has_response(ADW_MESSAGE_DIALOG(showing_), choice.c_str())) {
    return false;
  }
  // As a click on the button would: the choice, then the dialog closes.
  GtkWidget* dialog = showing_;
  adw_message_dialog_response(ADW_MESSAGE_DIALOG(dialog), choice.c_str());
  gtk_window_close(GTK_WINDOW(dialog));
  return true;
}

void DialogShareSheet::onResponse(AdwMessageDialog* dialog, const char* response, gpointer data) {
  auto* self = static_cast<DialogShareSheet*>(data);
  auto* shared = static_cast<Shared*>(g_object_get_data(G_OBJECT(dialog), "fp-share"));
  if (!shared) {
    return;
  }
  std::string choice = response;
  GtkWindow* parent = self->context_.window ? self->context_.window->gtkWindow() : nullptr;
  if (choice == "copy") {
    GdkClipboard* clipboard = gdk_display_get_clipboard(gtk_widget_get_display(GTK_WIDGET(dialog)));
    gdk_clipboard_set_text(clipboard, shared->address.c_str());
  } else if (choice == "browser" && shared->web) {
    self->context_.handler.open(shared->address, parent);
  } else if (choice == "email") {
    self->context_.handler.open(mailtoFor(shared->title, shared->address), parent);
  }
}

void DialogShareSheet::onDestroyed(gpointer data, GObject* gone) {
  auto* self = static_cast<DialogShareSheet*>(data);
  if (self->showing_ == GTK_WIDGET(gone)) {
    self->showing_ = nullptr;
  }
}

}  // namespace platform::gtk
