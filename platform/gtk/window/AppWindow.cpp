#include "platform/gtk/window/AppWindow.h"

#include "platform/ViewController.h"
#include "platform/gtk/DesktopApplication.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/engine/PullToRefresh.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/gtk/window/WindowShape.h"

namespace platform::gtk {
namespace {

GtkWidget* part(GtkBuilder* layout, const char* id) {
  return GTK_WIDGET(gtk_builder_get_object(layout, id));
}

}  // namespace

AppWindow::AppWindow(GtkBuilder* layout, ShellContext& context)
    : context_(context),
      window_(glib::GObjectPtr<GtkWindow>::retain(
          GTK_WINDOW(gtk_builder_get_object(layout, "window")))) {
  StackWidgets widgets;
  widgets.headerBar = part(layout, "headerBar");
  widgets.backButton = part(layout, "backButton");
  widgets.leftItems = part(layout, "leftItems");
  widgets.titleSlot = part(layout, "titleSlot");
  widgets.rightItems = part(layout, "rightItems");
  widgets.screenSlot = part(layout, "screenSlot");
  stack_ = std::make_unique<WindowNavigationStack>(widgets, context_.trace);

  gtk_window_get_default_size(window_.get(), &lastWidth_, &lastHeight_);
  SceneView::setFallbackSize(lastWidth_, lastHeight_);
  g_signal_connect(window_.get(), "notify::is-active", G_CALLBACK(onActiveChanged), this);
  g_signal_connect(window_.get(), "notify::visible", G_CALLBACK(onActiveChanged), this);
  g_signal_connect(window_.get(), "notify::default-width", G_CALLBACK(onSizeChanged), this);
  g_signal_connect(window_.get(), "notify::default-height", G_CALLBACK(onSizeChanged), this);
  g_signal_connect(window_.get(), "realize", G_CALLBACK(onRealize), this);

  // F5 and Ctrl+R refresh the page, as a pull does.
  g_autoptr(GSimpleAction) refresh = g_simple_action_new("refresh", nullptr);
  g_signal_connect(refresh, "activate", G_CALLBACK(onRefresh), this);
  g_action_map_add_action(G_ACTION_MAP(window_.get()), G_ACTION(refresh));
  GtkEventController* shortcuts = gtk_shortcut_controller_new();
  gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(shortcuts), GTK_SHORTCUT_SCOPE_GLOBAL);
  for (const char* trigger : {"F5", "<Control>r"}) {
    gtk_shortcut_controller_add_shortcut(
        GTK_SHORTCUT_CONTROLLER(shortcuts),
        gtk_shortcut_new(gtk_shortcut_trigger_parse_string(trigger),
                         gtk_named_action_new("win.refresh")));
  }
  gtk_widget_add_controller(GTK_WIDGET(window_.get()), shortcuts);
  keys_ = std::make_unique<WindowKeys>(window_.get(), *stack_, context_.gtkApplication);

  // Toasts float over everything the window shows.
  {
    // Held while it moves from the window to the overlay.
    auto content = glib::GObjectPtr<GtkWidget>::retain(
        adw_application_window_get_content(ADW_APPLICATION_WINDOW(window_.get())));
    adw_application_window_set_content(ADW_APPLICATION_WINDOW(window_.get()), nullptr);
    toasts_ = ADW_TOAST_OVERLAY(adw_toast_overlay_new());
    adw_toast_overlay_set_child(toasts_, content.get());
  }
  adw_application_window_set_content(ADW_APPLICATION_WINDOW(window_.get()), GTK_WIDGET(toasts_));
  g_autoptr(GSimpleAction) open = g_simple_action_new("open-download", G_VARIANT_TYPE_STRING);
  g_signal_connect(open, "activate", G_CALLBACK(onOpenDownload), this);
  g_action_map_add_action(G_ACTION_MAP(window_.get()), G_ACTION(open));

  context_.window = this;
}

void AppWindow::showDownloadNews(const DownloadNews& news) {
  lastToast_ = news.title;
  // A toast's title is markup, and the file's name is the server's: it is
  // shown as text.
  g_autofree gchar* escaped = g_markup_escape_text(news.title.c_str(), -1);
  AdwToast* toast = adw_toast_new(escaped);
  if (news.file) {
    adw_toast_set_button_label(toast, "Åpne");
    adw_toast_set_action_name(toast, "win.open-download");
    adw_toast_set_action_target_value(toast, g_variant_new_string(news.file->c_str()));
  }
  adw_toast_overlay_add_toast(toasts_, toast);
}

void AppWindow::onOpenDownload(GSimpleAction*, GVariant* file, gpointer data) {
  auto* self = static_cast<AppWindow*>(data);
  // The reader's own tap on the app's button: the saved file goes to the
  // desktop's program for its type.
  g_autoptr(GFile) saved = g_file_new_for_path(g_variant_get_string(file, nullptr));
  g_autofree gchar* uri = g_file_get_uri(saved);
  gtk_show_uri(self->window_.get(), uri, GDK_CURRENT_TIME);
}

AppWindow::~AppWindow() {
  context_.window = nullptr;
  g_signal_handlers_disconnect_by_data(window_.get(), this);
  if (surface_) {
    g_signal_handlers_disconnect_by_data(surface_, this);
  }
  if (factsTimer_) {
    g_source_remove(factsTimer_);
  }
  keys_.reset();
  stack_.reset();
  gtk_window_destroy(window_.get());
}

int AppWindow::width() const {
  int width = gtk_widget_get_width(GTK_WIDGET(window_.get()));
  return width > 0 ? width : lastWidth_;
}

int AppWindow::height() const {
  int height = gtk_widget_get_height(GTK_WIDGET(window_.get()));
  return height > 0 ? height : lastHeight_;
}

void AppWindow::setInitialSize(int width, int height) {
  lastWidth_ = width;
  lastHeight_ = height;
  SceneView::setFallbackSize(width, height);
  gtk_window_set_default_size(window_.get(), width, height);
}

void AppWindow::makeKeyAndVisible() {
  if (context_.gtkApplication) {
    gtk_window_set_application(window_.get(), context_.gtkApplication);
  }
  stack_->makeVisible();
  gtk_window_present(window_.get());
}

void AppWindow::factsChanged() {
  // Each change starts the wait again: the facts count once they have held
  // for a moment.
  if (factsTimer_) {
    g_source_remove(factsTimer_);
  }
  factsTimer_ = g_timeout_add(kFactsSettleMs, onFactsSettled, this);
}

void AppWindow::reportFactsNow() {
  if (factsTimer_) {
    g_source_remove(factsTimer_);
    factsTimer_ = 0;
  }
  reportFacts();
}

void AppWindow::reportPendingFacts() {
  if (factsTimer_) {
    reportFactsNow();
  }
}

gboolean AppWindow::onFactsSettled(gpointer data) {
  auto* self = static_cast<AppWindow*>(data);
  self->factsTimer_ = 0;
  self->reportFacts();
  return G_SOURCE_REMOVE;
}

void AppWindow::reportFacts() {
  LifecycleTracker::WindowFacts facts;
  bool minimised = surface_ && GDK_IS_TOPLEVEL(surface_) &&
                   (gdk_toplevel_get_state(GDK_TOPLEVEL(surface_)) & GDK_TOPLEVEL_STATE_MINIMIZED);
  facts.shown = gtk_widget_get_visible(GTK_WIDGET(window_.get())) && !minimised;
  facts.focused = gtk_window_is_active(window_.get());
  context_.application.windowFactsChanged(facts);
}

void AppWindow::sizeChanged() {
  int width = 0;
  int height = 0;
  gtk_window_get_default_size(window_.get(), &width, &height);
  if (width <= 0 || height <= 0) {
    return;
  }
  bool turned = WindowShape::isRotation(lastWidth_, lastHeight_, width, height);
  // The app reads the root view's size before the turn: tell it first.
  if (turned) {
    if (ViewController* top = stack_->topViewController()) {
      top->willRotateToInterfaceOrientation(WindowShape::orientationForSize(width, height),
                                            kTurnSeconds);
    }
  }
  lastWidth_ = width;
  lastHeight_ = height;
  SceneView::setFallbackSize(width, height);
}

void AppWindow::onActiveChanged(GObject*, GParamSpec*, gpointer data) {
  static_cast<AppWindow*>(data)->factsChanged();
}

void AppWindow::onSizeChanged(GObject*, GParamSpec*, gpointer data) {
  static_cast<AppWindow*>(data)->sizeChanged();
}

void AppWindow::onSurfaceStateChanged(GObject*, GParamSpec*, gpointer data) {
  static_cast<AppWindow*>(data)->factsChanged();
}

void AppWindow::onRealize(GtkWidget* widget, gpointer data) {
  auto* self = static_cast<AppWindow*>(data);
  self->surface_ = gtk_native_get_surface(GTK_NATIVE(widget));
  if (self->surface_) {
    g_signal_connect(self->surface_, "notify::state", G_CALLBACK(onSurfaceStateChanged), self);
  }
}

void AppWindow::onRefresh(GSimpleAction*, GVariant*, gpointer data) {
  auto* self = static_cast<AppWindow*>(data);
  if (SceneView* scene = self->stack_->topScene()) {
    if (EngineWebView* page = scene->page()) {
      if (PullToRefresh* control = page->refreshControl()) {
        control->pull();
      }
    }
  }
}

}  // namespace platform::gtk
