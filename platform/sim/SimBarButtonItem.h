#pragma once

#include <memory>
#include <string>

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/View.h"

namespace platform::sim {

class SimBarButtonItem : public BarButtonItem {
 public:
  static std::unique_ptr<SimBarButtonItem> fixedSpace(double width);
  static std::unique_ptr<SimBarButtonItem> withButton(Button& button);
  static std::unique_ptr<SimBarButtonItem> withView(std::unique_ptr<View> view);
  static std::unique_ptr<SimBarButtonItem> withTitle(std::string title, BarButtonItemStyle style);
  // An item of the layout that shows a system symbol ("share").
  static std::unique_ptr<SimBarButtonItem> system(std::string symbol);

  // How the trace names the item: the spacer's width, what a custom view
  // shows, or the quoted title.
  std::string describe() const;

  Button* button() const { return button_; }
  View* view() const { return view_.get(); }

 private:
  enum class Kind { FixedSpace, CustomButton, CustomView, Titled, System };
  explicit SimBarButtonItem(Kind kind) : kind_(kind) {}

  Kind kind_;
  double width_ = 0;
  Button* button_ = nullptr;  // non-owning: the screen keeps it alive
  std::unique_ptr<View> view_;
  std::string title_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
};

}  // namespace platform::sim
