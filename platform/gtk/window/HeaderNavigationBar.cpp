/*
 * Styles the header bar through one CSS provider whose text is generated from the stored
 * background and tint. Both setters store their value and call apply, which rebuilds the whole
 * style sheet, so changing one keeps the other.
 */
#include "platform/gtk/window/HeaderNavigationBar.h"

#include <cstdio>

#include "platform/gtk/window/ResourceImages.h"

namespace platform::gtk {

HeaderNavigationBar::HeaderNavigationBar(GtkWidget* headerBar)
    : headerBar_(headerBar), css_(gtk_css_provider_new()) {
  gtk_widget_add_css_class(headerBar_, "fp-header");
  gtk_style_context_add_provider_for_display(gtk_widget_get_display(headerBar_),
                                             GTK_STYLE_PROVIDER(css_.get()),
                                             GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

HeaderNavigationBar::~HeaderNavigationBar() {
  // The provider was added to the display, not to the widget, so it has to be removed here. The
  // header bar must still exist at this point, because the display is looked up through it.
  gtk_style_context_remove_provider_for_display(gtk_widget_get_display(headerBar_),
                                                GTK_STYLE_PROVIDER(css_.get()));
}

void HeaderNavigationBar::setBackgroundImage(std::optional<Image> image, BarMetrics) {
  background_ = std::move(image);
  apply();
}

void HeaderNavigationBar::setTintColor(Color color) {
  tint_ = color;
  apply();
}

void HeaderNavigationBar::apply() {
  std::string css = ".fp-header {";
  if (background_) {
    css += " background-image: url('resource://" + ResourceImages::resourcePath(background_->name) +
           "'); background-size: 100% 100%; background-color: transparent; box-shadow: none;";
  }
  if (tint_) {
    char color[96];
    // Channels are scaled to 0-255 and cut, not rounded: 0.5 gives 127.
    std::snprintf(color, sizeof color, "rgba(%d,%d,%d,%.3f)", static_cast<int>(tint_->red * 255),
                  static_cast<int>(tint_->green * 255), static_cast<int>(tint_->blue * 255),
                  tint_->alpha);
    css += std::string(" color: ") + color + ";";
  }
  css += " }";
  if (tint_) {
    // Buttons take the bar's tint through inheritance instead of keeping the theme's own colour.
    css += " .fp-header button { color: inherit; }";
  }
  gtk_css_provider_load_from_data(css_.get(), css.c_str(), static_cast<gssize>(css.size()));
}

}  // namespace platform::gtk
