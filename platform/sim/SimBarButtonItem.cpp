#include "platform/sim/SimBarButtonItem.h"

#include "platform/sim/SimButton.h"
#include "platform/sim/SimView.h"
#include "platform/sim/TraceFormat.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

std::unique_ptr<SimBarButtonItem> SimBarButtonItem::fixedSpace(double width) {
  std::unique_ptr<SimBarButtonItem> item(new SimBarButtonItem(Kind::FixedSpace));
  item->width_ = width;
  return item;
}

std::unique_ptr<SimBarButtonItem> SimBarButtonItem::withButton(Button& button) {
  std::unique_ptr<SimBarButtonItem> item(new SimBarButtonItem(Kind::CustomButton));
  item->button_ = &button;
  return item;
}

std::unique_ptr<SimBarButtonItem> SimBarButtonItem::withView(std::unique_ptr<View> view) {
  std::unique_ptr<SimBarButtonItem> item(new SimBarButtonItem(Kind::CustomView));
  item->view_ = std::move(view);
  return item;
}

std::unique_ptr<SimBarButtonItem> SimBarButtonItem::withTitle(std::string title,
                                                              BarButtonItemStyle style) {
  std::unique_ptr<SimBarButtonItem> item(new SimBarButtonItem(Kind::Titled));
  item->title_ = std::move(title);
  item->style_ = style;
  return item;
}

std::unique_ptr<SimBarButtonItem> SimBarButtonItem::system(std::string symbol) {
  std::unique_ptr<SimBarButtonItem> item(new SimBarButtonItem(Kind::System));
  item->title_ = std::move(symbol);
  return item;
}

std::string SimBarButtonItem::describe() const {
  switch (kind_) {
    case Kind::FixedSpace:
      return number(width_);
    case Kind::CustomButton:
      if (auto* button = dynamic_cast<const SimButton*>(button_)) {
        return button->describe();
      }
      return std::string(trace::barItemWord(trace::BarItemKind::Button));
    case Kind::CustomView:
      if (auto* view = dynamic_cast<const SimView*>(view_.get())) {
        return view->describe();
      }
      return std::string(trace::barItemWord(trace::BarItemKind::View));
    case Kind::Titled:
      return quote(title_);
    case Kind::System:
      return title_;
  }
  return std::string(trace::barItemWord(trace::BarItemKind::Item));
}

}  // namespace platform::sim
