/*
 * Wraps one GTK widget as a view, either a layout widget it retains or a horizontal box it makes
 * and adopts. The flag made_ records which, and decides how the destructor detaches the widget and
 * what bounds() answers before layout. Added buttons are owned in subviews_.
 */
#include "platform/gtk/window/SceneView.h"

#include "platform/gtk/window/WidgetButton.h"

namespace platform::gtk {
namespace {

int fallbackWidth = 400;
int fallbackHeight = 760;

}  // namespace

SceneView::SceneView(GtkWidget* root) : widget_(glib::GObjectPtr<GtkWidget>::retain(root)) {}

SceneView::SceneView(Rect frame)
    : widget_(glib::GObjectPtr<GtkWidget>::adopt(gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 0))),
      frame_(frame),
      made_(true) {
  // GTK reads -1 as no size request, so a frame of 0 by 44 fixes the height alone.
  gtk_widget_set_size_request(widget(), frame.width > 0 ? static_cast<int>(frame.width) : -1,
                              frame.height > 0 ? static_cast<int>(frame.height) : -1);
}

SceneView::~SceneView() {
  // Buttons first: they leave this container before it goes.
  subviews_.clear();
  // A layout root stays in its parent; a made container has to leave it here.
  if (made_) {
    if (GtkWidget* parent = gtk_widget_get_parent(widget())) {
      if (GTK_IS_BOX(parent)) {
        gtk_box_remove(GTK_BOX(parent), widget());
      } else {
        gtk_widget_unparent(widget());
      }
    }
  }
}

void SceneView::setFallbackSize(int width, int height) {
  fallbackWidth = width;
  fallbackHeight = height;
}

Rect SceneView::bounds() const {
  int width = gtk_widget_get_width(widget());
  int height = gtk_widget_get_height(widget());
  // GTK reports 0 until the widget is allocated. One missing side is enough to replace both.
  if (width <= 0 || height <= 0) {
    if (made_) {
      return Rect{0, 0, frame_.width, frame_.height};
    }
    return Rect{0, 0, static_cast<double>(fallbackWidth), static_cast<double>(fallbackHeight)};
  }
  return Rect{0, 0, static_cast<double>(width), static_cast<double>(height)};
}

void SceneView::addSubview(std::unique_ptr<Button> button) {
  auto* widgetButton = dynamic_cast<WidgetButton*>(button.get());
  if (widgetButton && GTK_IS_BOX(widget())) {
    gtk_box_append(GTK_BOX(widget()), widgetButton->widget());
  }
  // Kept even when nothing was appended, since the view owns the button either way.
  subviews_.push_back(std::move(button));
}

WidgetButton* SceneView::firstButton() const {
  for (const auto& subview : subviews_) {
    if (auto* button = dynamic_cast<WidgetButton*>(subview.get())) {
      return button;
    }
  }
  return nullptr;
}

}  // namespace platform::gtk
