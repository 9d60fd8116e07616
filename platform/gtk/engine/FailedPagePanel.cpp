/*
 * Builds one status page with a retry button, places it in a box of the layout, and then shows or
 * hides that box rather than the page. Each show rewrites the icon, title and reason, so the same
 * widgets serve both kinds of failure. A click only runs the caller's callback.
 */
#include "platform/gtk/engine/FailedPagePanel.h"

#include <adwaita.h>

namespace platform::gtk {

// The slot must be a GtkBox, since the page is added and removed as a box child.
FailedPagePanel::FailedPagePanel(GtkWidget* slot, std::function<void()> retry)
    : slot_(glib::GObjectPtr<GtkWidget>::retain(slot)),
      page_(glib::GObjectPtr<GtkWidget>::adopt(adw_status_page_new())),
      retryButton_(glib::GObjectPtr<GtkWidget>::adopt(gtk_button_new_with_label("Prøv igjen"))),
      retry_(std::move(retry)) {
  auto* page = ADW_STATUS_PAGE(page_.get());
  gtk_widget_set_hexpand(page_.get(), TRUE);
  gtk_widget_set_vexpand(page_.get(), TRUE);
  gtk_widget_add_css_class(page_.get(), "fp-failed");

  GtkWidget* button = retryButton_.get();
  gtk_widget_set_halign(button, GTK_ALIGN_CENTER);
  gtk_widget_add_css_class(button, "pill");
  gtk_widget_add_css_class(button, "fp-retry");
  g_signal_connect(button, "clicked", G_CALLBACK(onRetry), this);
  adw_status_page_set_child(page, button);

  gtk_box_append(GTK_BOX(slot_.get()), page_.get());
  gtk_widget_set_visible(slot_.get(), FALSE);
}

FailedPagePanel::~FailedPagePanel() {
  // The handler holds a bare pointer to this panel, and the button can outlive it if something
  // else holds a reference.
  g_signal_handlers_disconnect_by_data(retryButton_.get(), this);
  // The layout may already have taken the page out, and gtk_box_remove accepts only a direct
  // child.
  if (gtk_widget_get_parent(page_.get()) == slot_.get()) {
    gtk_box_remove(GTK_BOX(slot_.get()), page_.get());
  }
}

void FailedPagePanel::show(Kind kind, const std::string& reason) {
  const bool stopped = kind == Kind::PageStopped;
  title_ = stopped ? "Siden ble stoppet" : "Siden kunne ikke lastes";
  reason_ = reason;
  adw_status_page_set_icon_name(ADW_STATUS_PAGE(page_.get()),
                                stopped ? "dialog-warning-symbolic" : "network-error-symbolic");
  adw_status_page_set_title(ADW_STATUS_PAGE(page_.get()), title_.c_str());
  adw_status_page_set_description(ADW_STATUS_PAGE(page_.get()), reason.c_str());
  gtk_widget_set_visible(slot_.get(), TRUE);
  // The keyboard lands on the one thing there is to do.
  gtk_widget_grab_focus(retryButton_.get());
}

void FailedPagePanel::hide() { gtk_widget_set_visible(slot_.get(), FALSE); }

// This is the slot's own flag, so it stays true while a parent is hidden.
bool FailedPagePanel::isShown() const { return gtk_widget_get_visible(slot_.get()); }

void FailedPagePanel::onRetry(GtkButton*, gpointer data) {
  auto* self = static_cast<FailedPagePanel*>(data);
  // The retry starts a load whose start hides the panel.
  if (self->retry_) {
    self->retry_();
  }
}

}  // namespace platform::gtk
