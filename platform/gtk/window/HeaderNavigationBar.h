#pragma once

#include <gtk/gtk.h>

#include <optional>
#include <string>

#include "platform/NavigationBar.h"
#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

// The window's header bar as the app styles it: a background image and a
// tint for its items and text.
class HeaderNavigationBar final : public NavigationBar {
 public:
  explicit HeaderNavigationBar(GtkWidget* headerBar);
  ~HeaderNavigationBar() override;

  // The header bar is never see-through; there is nothing to change.
  void setTranslucent(bool) override {}
  void setBackgroundImage(std::optional<Image> image, BarMetrics metrics) override;
  void setTintColor(Color color) override;

 private:
  void apply();

  GtkWidget* headerBar_;
  glib::GObjectPtr<GtkCssProvider> css_;
  std::optional<Image> background_;
  std::optional<Color> tint_;
};

}  // namespace platform::gtk
