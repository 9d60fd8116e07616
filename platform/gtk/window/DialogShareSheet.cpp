#include "platform/gtk/window/DialogShareSheet.h"

#include "platform/glib/UriEscaped.h"
#include "platform/gtk/desktop/SystemHandler.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/tracing/TraceSink.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/BarItem.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {
namespace {

void freeShared(gpointer data) { delete static_cast<DialogShareSheet::Shared*>(data); }

// The sheet's choices, top to bottom; the browser only for a web address
// (the page's own address could be anything).
struct Choice {
  const char* id;
  const char* label;
};
constexpr Choice kCopy{"copy", "Kopier lenke"};
constexpr Choice kBrowser{"browser", "Åpne i nettleser"};
constexpr Choice kEmail{"email", "E-post"};

void unparentIfParented(GtkWidget* popover) {
  if (gtk_widget_get_parent(popover)) {
    gtk_widget_unparent(popover);
  }
}

// A popover is taken apart after the signal that closes it has run (one
// of its own buttons may be emitting), and only if its control is still
// there to hold it.
void unparentLater(GtkWidget* popover) {
  g_idle_add_once(
      [](gpointer data) {
        auto* widget = GTK_WIDGET(data);
        if (gtk_widget_get_parent(widget)) {
          gtk_widget_unparent(widget);
        }
        g_object_unref(widget);
      },
      g_object_ref(popover));
}

}  // namespace

DialogShareSheet::~DialogShareSheet() {
  titleWait_.reset();
  closePopover();
}

std::string DialogShareSheet::mailtoFor(const std::string& title, const std::string& address) {
  return "mailto:?subject=" + glib::uriEscaped(title) + "&body=" + glib::uriEscaped(address);
}

void DialogShareSheet::presentShareSheet(std::vector<ActivityItem> items,
                                         std::optional<PopoverAnchor> popover, bool) {
  Shared shared;
  bool haveTitle = false;
  bool haveAddress = false;
  for (const ActivityItem& item : items) {
    if (const auto* text = std::get_if<std::string>(&item); text && !haveTitle) {
      shared.title = *text;
      haveTitle = true;
    } else if (const auto* url = std::get_if<Url>(&item); url && !haveAddress) {
      shared.address = url->absoluteString();
      shared.web = url->isHttpOrHttps();
      haveAddress = true;
    }
  }
  // The control the popover points at: the share item's, else the view.
  GtkWidget* anchor = nullptr;
  if (popover) {
    if (auto* item = dynamic_cast<BarItem*>(popover->barButtonItem)) {
      anchor = item->widget();
    }
    if (auto* view = dynamic_cast<SceneView*>(popover->sourceView); view && !anchor) {
      anchor = view->widget();
    }
  }
  // A newer share replaces one still waiting for its title.
  titleWait_.reset();
  SceneView* scene = context_.window ? context_.window->stack().topScene() : nullptr;
  EngineWebView* page = scene ? scene->page() : nullptr;
  bool anchored = popover.has_value();
  if (!shared.title.empty() || !page) {
    show(shared, anchored, anchor);
    return;
  }
  // The control is held while the title is awaited.
  auto held = std::make_shared<glib::GObjectPtr<GtkWidget>>(
      anchor ? glib::GObjectPtr<GtkWidget>::retain(anchor) : glib::GObjectPtr<GtkWidget>());
  titleWait_ = std::make_unique<PageTitleWait>(
      page->engineView(), kTitleWaitMs,
      [this, shared, anchored, held](std::optional<std::string> title) mutable {
        auto wait = std::move(titleWait_);  // gone at the end of this call
        if (!title) {
          return;  // the page left the window: nothing to share from it
        }
        shared.title = *title;
        show(shared, anchored, held->get());
      });
}

void DialogShareSheet::show(const Shared& shared, bool anchored, GtkWidget* anchor) {
  context_.trace.line(
      trace::share(context_.trace.currentScreen(), {shared.title, shared.address}, anchored));
  if (anchor && gtk_widget_get_root(anchor)) {
    showPopover(shared, anchor);
  } else {
    showDialog(shared);
  }
}

void DialogShareSheet::showDialog(const Shared& shared) {
  GtkWindow* parent = context_.window ? context_.window->gtkWindow() : nullptr;
  const char* heading = shared.title.empty() ? "Del siden" : shared.title.c_str();
  GtkWidget* dialog = adw_message_dialog_new(parent, heading, shared.address.c_str());
  auto* message = ADW_MESSAGE_DIALOG(dialog);
  // A narrow dialog stacks its buttons last-added first: cancel ends up at
  // the foot, copying the link at the top.
  adw_message_dialog_add_response(message, "cancel", "Avbryt");
  adw_message_dialog_add_response(message, kEmail.id, kEmail.label);
  if (shared.web) {
    adw_message_dialog_add_response(message, kBrowser.id, kBrowser.label);
  }
  adw_message_dialog_add_response(message, kCopy.id, kCopy.label);
  adw_message_dialog_set_default_response(message, kCopy.id);
  adw_message_dialog_set_close_response(message, "cancel");
  g_object_set_data_full(G_OBJECT(dialog), "fp-share", new Shared(shared), freeShared);
  g_signal_connect(dialog, "response", G_CALLBACK(onResponse), this);
  showing_.watch(dialog);
  gtk_window_present(GTK_WINDOW(dialog));
}

void DialogShareSheet::showPopover(const Shared& shared, GtkWidget* anchor) {
  closePopover();
  popoverShared_ = shared;
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
  gtk_widget_add_css_class(box, "fp-share");
  GtkWidget* heading = gtk_label_new(shared.title.empty() ? "Del siden" : shared.title.c_str());
  gtk_widget_add_css_class(heading, "heading");
  gtk_label_set_wrap(GTK_LABEL(heading), TRUE);
  gtk_label_set_max_width_chars(GTK_LABEL(heading), 36);
  gtk_label_set_xalign(GTK_LABEL(heading), 0);
  gtk_box_append(GTK_BOX(box), heading);
  GtkWidget* address = gtk_label_new(shared.address.c_str());
  gtk_widget_add_css_class(address, "dim-label");
  gtk_label_set_ellipsize(GTK_LABEL(address), PANGO_ELLIPSIZE_MIDDLE);
  gtk_label_set_max_width_chars(GTK_LABEL(address), 36);
  gtk_label_set_xalign(GTK_LABEL(address), 0);
  gtk_box_append(GTK_BOX(box), address);
  for (const Choice& choice : {kCopy, kBrowser, kEmail}) {
    if (&choice == &kBrowser && !shared.web) {
      continue;
    }
    GtkWidget* button = gtk_button_new();
    GtkWidget* label = gtk_label_new(choice.label);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_button_set_child(GTK_BUTTON(button), label);
    gtk_widget_add_css_class(button, "flat");
    gtk_widget_set_name(button, choice.id);
    g_signal_connect(button, "clicked", G_CALLBACK(onPopoverChoice), this);
    gtk_box_append(GTK_BOX(box), button);
  }
  GtkWidget* popover = gtk_popover_new();
  gtk_popover_set_child(GTK_POPOVER(popover), box);
  gtk_popover_set_position(GTK_POPOVER(popover), GTK_POS_TOP);
  gtk_widget_set_parent(popover, anchor);
  // Towards the window's inside, so that the sheet stays in the window.
  graphene_rect_t at;
  GtkWidget* root = GTK_WIDGET(gtk_widget_get_root(anchor));
  if (root && gtk_widget_compute_bounds(anchor, root, &at)) {
    bool right = at.origin.x + at.size.width / 2 > gtk_widget_get_width(root) / 2.0f;
    gtk_widget_set_halign(popover, right ? GTK_ALIGN_END : GTK_ALIGN_START);
  }
  // A control does not take apart the popovers it holds when it goes.
  g_signal_connect_object(anchor, "destroy", G_CALLBACK(unparentIfParented), popover,
                          G_CONNECT_SWAPPED);
  g_signal_connect(popover, "closed", G_CALLBACK(onPopoverClosed), this);
  popover_ = popover;
  // The control may go (its screen popped) and take the popover with it.
  g_object_add_weak_pointer(G_OBJECT(popover), reinterpret_cast<gpointer*>(&popover_));
  gtk_popover_popup(GTK_POPOVER(popover));
}

void DialogShareSheet::closePopover() {
  GtkWidget* popover = std::exchange(popover_, nullptr);
  if (!popover) {
    return;
  }
  g_object_remove_weak_pointer(G_OBJECT(popover), reinterpret_cast<gpointer*>(&popover_));
  g_signal_handlers_disconnect_by_data(popover, this);
  for (GtkWidget* child = gtk_widget_get_first_child(gtk_popover_get_child(GTK_POPOVER(popover)));
       child; child = gtk_widget_get_next_sibling(child)) {
    g_signal_handlers_disconnect_by_data(child, this);
  }
  gtk_popover_popdown(GTK_POPOVER(popover));
  unparentLater(popover);
}

bool DialogShareSheet::respond(const std::string& choice) {
  if (GtkWidget* popover = showingPopover()) {
    if (choice == "cancel") {
      closePopover();
      return true;
    }
    GtkWidget* box = gtk_popover_get_child(GTK_POPOVER(popover));
    for (GtkWidget* child = gtk_widget_get_first_child(box); child;
         child = gtk_widget_get_next_sibling(child)) {
      if (GTK_IS_BUTTON(child) && choice == gtk_widget_get_name(child)) {
        g_signal_emit_by_name(child, "clicked");
        return true;
      }
    }
    return false;
  }
  GtkWidget* dialog = showingDialog();
  if (!dialog || !adw_message_dialog_has_response(ADW_MESSAGE_DIALOG(dialog), choice.c_str())) {
    return false;
  }
  // As a click on the button would: the choice, then the dialog closes.
  adw_message_dialog_response(ADW_MESSAGE_DIALOG(dialog), choice.c_str());
  gtk_window_close(GTK_WINDOW(dialog));
  return true;
}

void DialogShareSheet::perform(const std::string& choice, const Shared& shared) {
  GtkWindow* parent = context_.window ? context_.window->gtkWindow() : nullptr;
  if (choice == kCopy.id) {
    GdkDisplay* display =
        parent ? gtk_widget_get_display(GTK_WIDGET(parent)) : gdk_display_get_default();
    gdk_clipboard_set_text(gdk_display_get_clipboard(display), shared.address.c_str());
  } else if (choice == kBrowser.id && shared.web) {
    context_.handler.open(shared.address, parent);
  } else if (choice == kEmail.id) {
    context_.handler.open(mailtoFor(shared.title, shared.address), parent);
  }
}

void DialogShareSheet::onResponse(AdwMessageDialog* dialog, const char* response, gpointer data) {
  auto* self = static_cast<DialogShareSheet*>(data);
  if (auto* shared = static_cast<Shared*>(g_object_get_data(G_OBJECT(dialog), "fp-share"))) {
    self->perform(response, *shared);
  }
}

void DialogShareSheet::onPopoverChoice(GtkButton* button, gpointer data) {
  auto* self = static_cast<DialogShareSheet*>(data);
  std::string choice = gtk_widget_get_name(GTK_WIDGET(button));
  Shared shared = self->popoverShared_;
  self->closePopover();
  self->perform(choice, shared);
}

void DialogShareSheet::onPopoverClosed(GtkPopover*, gpointer data) {
  // Escape or a click elsewhere: the sheet goes, nothing is shared. The
  // popover is taken apart after the signal, not inside it.
  auto* self = static_cast<DialogShareSheet*>(data);
  GtkWidget* popover = std::exchange(self->popover_, nullptr);
  if (!popover) {
    return;
  }
  g_object_remove_weak_pointer(G_OBJECT(popover), reinterpret_cast<gpointer*>(&self->popover_));
  g_signal_handlers_disconnect_by_data(popover, self);
  unparentLater(popover);
}

}  // namespace platform::gtk
