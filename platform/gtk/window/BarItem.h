#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "platform/BarButtonItem.h"
#include "platform/View.h"

namespace platform::gtk {

class WidgetButton;
class SceneView;

// An item of the header bar or the toolbar: a fixed space, a button shown
// as it is, a view shown as it is, or a titled item (the back item).
class BarItem final : public BarButtonItem {
 public:
  static std::unique_ptr<BarItem> fixedSpace(double width);
  // Non-owning: the screen keeps the button.
  static std::unique_ptr<BarItem> withButton(WidgetButton& button);
  static std::unique_ptr<BarItem> withView(std::unique_ptr<View> view);
  static std::unique_ptr<BarItem> withTitle(std::string title, BarButtonItemStyle style);

  // The widget to show; nullptr for a space (the header bar keeps its own
  // edge spacing, so a negative space has nothing to take away).
  GtkWidget* widget() const;
  // How the trace names this item: the width of a space, or the button's
  // word.
  std::string traceWord() const;
  const std::string& title() const { return title_; }

 private:
  BarItem() = default;

  double width_ = 0;
  bool space_ = false;
  WidgetButton* button_ = nullptr;
  std::unique_ptr<View> view_;
  std::string title_;
};

}  // namespace platform::gtk
