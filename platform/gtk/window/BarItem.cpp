#include "platform/gtk/window/BarItem.h"

#include "platform/gtk/window/SceneView.h"
#include "platform/gtk/window/WidgetButton.h"
#include "platform/trace/ScreenLines.h"
#include "platform/trace/TraceFormat.h"

namespace platform::gtk {

std::unique_ptr<BarItem> BarItem::fixedSpace(double width) {
  std::unique_ptr<BarItem> item(new BarItem());
  item->space_ = true;
  item->width_ = width;
  return item;
}

std::unique_ptr<BarItem> BarItem::withButton(WidgetButton& button) {
  std::unique_ptr<BarItem> item(new BarItem());
  item->button_ = &button;
  return item;
}

std::unique_ptr<BarItem> BarItem::withView(std::unique_ptr<View> view) {
  std::unique_ptr<BarItem> item(new BarItem());
  item->view_ = std::move(view);
  return item;
}

std::unique_ptr<BarItem> BarItem::withTitle(std::string title, BarButtonItemStyle) {
  std::unique_ptr<BarItem> item(new BarItem());
  item->title_ = std::move(title);
  return item;
}

GtkWidget* BarItem::widget() const {
  if (button_) {
    return button_->widget();
  }
  if (auto* view = dynamic_cast<SceneView*>(view_.get())) {
    return view->widget();
  }
  return nullptr;
}

std::string BarItem::traceWord() const {
  if (space_) {
    return trace::number(width_);
  }
  if (button_) {
    return button_->traceWord();
  }
  if (auto* view = dynamic_cast<SceneView*>(view_.get())) {
    if (WidgetButton* button = view->firstButton()) {
      return button->traceWord();
    }
    return std::string(trace::barItemWord(trace::BarItemKind::View));
  }
  return trace::quote(title_);
}

}  // namespace platform::gtk
