#include "platform/gtk/window/WidgetButton.h"

#include "platform/gtk/window/ResourceImages.h"

namespace platform::gtk {

WidgetButton::WidgetButton(GtkButton* existing)
    : button_(existing ? glib::GObjectPtr<GtkButton>::retain(existing)
                       : glib::GObjectPtr<GtkButton>::adopt(GTK_BUTTON(gtk_button_new()))),
      fromLayout_(existing != nullptr),
      imageView_([this] {
        refresh();
        if (imageViewHook_) {
          imageViewHook_();
        }
      }) {
  box_ = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 4);
  // The button says what the image shows; read out on its own the picture
  // would be named after its widget class.
  picture_ = GTK_WIDGET(
      g_object_new(GTK_TYPE_PICTURE, "accessible-role", GTK_ACCESSIBLE_ROLE_PRESENTATION, nullptr));
  gtk_picture_set_can_shrink(GTK_PICTURE(picture_), FALSE);
  // Drawn at its own size wherever the button stands: a taller bar does
  // not make the image larger.
  gtk_widget_set_valign(picture_, GTK_ALIGN_CENTER);
  label_ = gtk_label_new(nullptr);
  gtk_box_append(GTK_BOX(box_), picture_);
  gtk_box_append(GTK_BOX(box_), label_);
  gtk_widget_set_visible(picture_, FALSE);
  gtk_widget_set_visible(label_, FALSE);
  // A label the layout gave the button stays until the app sets a title.
  if (const char* text = gtk_button_get_label(button_.get())) {
    title_ = text;
  }
  gtk_button_set_child(button_.get(), box_);
  g_signal_connect(button_.get(), "clicked", G_CALLBACK(onClicked), this);
  refresh();
}

WidgetButton::~WidgetButton() {
  g_signal_handlers_disconnect_by_data(button_.get(), this);
  // A button made in code is shown by the header bar or a container; the
  // layout's own buttons stay where the layout put them.
  GtkWidget* parent = gtk_widget_get_parent(widget());
  if (parent && !fromLayout_) {
    if (GTK_IS_BOX(parent)) {
      gtk_box_remove(GTK_BOX(parent), widget());
    } else {
      gtk_widget_unparent(widget());
    }
  }
}

std::optional<Image> WidgetButton::shownImage() const {
  return imageView_.image() ? imageView_.image() : image_;
}

trace::BarItemKind WidgetButton::kind() const {
  auto image = shownImage();
  if (image && image->name == "fp.png") {
    return trace::BarItemKind::Logo;
  }
  if (image && image->name == "menu_white.png") {
    return trace::BarItemKind::Burger;
  }
  if (title_) {
    return trace::BarItemKind::Menu;
  }
  return trace::BarItemKind::Button;
}

std::string WidgetButton::traceWord() const { return std::string(trace::barItemWord(kind())); }

void WidgetButton::addTarget(ActionTarget& target, Action action, ControlEvent event) {
  if (event == ControlEvent::TouchUpInside) {
    targets_.emplace_back(&target, action);
  }
}

void WidgetButton::setEnabled(bool enabled) { gtk_widget_set_sensitive(widget(), enabled); }
bool WidgetButton::isEnabled() const { return gtk_widget_get_sensitive(widget()); }

void WidgetButton::setFrame(Rect frame) {
  frame_ = frame;
  gtk_widget_set_size_request(widget(), frame.width > 0 ? static_cast<int>(frame.width) : -1,
                              frame.height > 0 ? static_cast<int>(frame.height) : -1);
}

void WidgetButton::setTitle(std::string title, ControlState) {
  title_ = std::move(title);
  refresh();
}

std::optional<std::string> WidgetButton::title(ControlState) const { return title_; }

void WidgetButton::setTitleFontSize(double size) {
  g_autoptr(PangoAttrList) attributes = pango_attr_list_new();
  // The app's points are pixels at the standard text size. Given in
  // typographic points (72 an inch, at 96 pixels an inch), the title grows
  // and shrinks with the desktop's text size like the rest of the chrome.
  pango_attr_list_insert(attributes,
                         pango_attr_size_new(static_cast<int>(size * 72.0 / 96.0 * PANGO_SCALE)));
  pango_attr_list_insert(attributes, pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  gtk_label_set_attributes(GTK_LABEL(label_), attributes);
}

void WidgetButton::setImage(std::optional<Image> image, ControlState) {
  image_ = std::move(image);
  refresh();
}

void WidgetButton::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
  GtkAlign align = GTK_ALIGN_CENTER;
  if (alignment == ContentHorizontalAlignment::Left) {
    align = GTK_ALIGN_START;
  } else if (alignment == ContentHorizontalAlignment::Right) {
    align = GTK_ALIGN_END;
  } else if (alignment == ContentHorizontalAlignment::Fill) {
    align = GTK_ALIGN_FILL;
  }
  gtk_widget_set_halign(box_, align);
}

void WidgetButton::refresh() {
  auto image = shownImage();
  if (image) {
    gtk_picture_set_resource(GTK_PICTURE(picture_),
                             ResourceImages::resourcePath(image->name).c_str());
  }
  gtk_widget_set_visible(picture_, image.has_value());
  gtk_label_set_text(GTK_LABEL(label_), title_ ? title_->c_str() : "");
  gtk_widget_set_visible(label_, title_.has_value() && !title_->empty());
  // A screen reader says what an image-only button does; a titled one is
  // named by its title.
  const trace::BarItemKind shown = kind();
  const bool imageOnly = shown == trace::BarItemKind::Logo || shown == trace::BarItemKind::Burger;
  std::string name = shown == trace::BarItemKind::Logo     ? "Forsiden"
                     : shown == trace::BarItemKind::Burger ? "Meny"
                     : title_                              ? *title_
                                                           : std::string();
  if (!name.empty()) {
    gtk_accessible_update_property(GTK_ACCESSIBLE(widget()), GTK_ACCESSIBLE_PROPERTY_LABEL,
                                   name.c_str(), -1);
    if (imageOnly) {
      gtk_widget_set_tooltip_text(widget(), name.c_str());
    }
  }
}

void WidgetButton::onClicked(GtkButton*, gpointer data) {
  auto* self = static_cast<WidgetButton*>(data);
  // The action may drop the screen that owns this button: copy first and
  // touch nothing of this object afterwards.
  auto targets = self->targets_;
  for (auto [target, action] : targets) {
    target->performAction(action, *self);
  }
}

}  // namespace platform::gtk
