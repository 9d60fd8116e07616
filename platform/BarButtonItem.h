#pragma once

namespace platform {

enum class BarButtonItemStyle : int {
  Plain = 0,
  Bordered = 1,
  Done = 2,
};

enum class BarButtonSystemItem : int {
  FixedSpace = 6,
};

// An item of a navigation bar or a toolbar. Made by the Toolkit; the kinds
// the app uses are a fixed space, a custom view and a titled item.
class BarButtonItem {
 public:
  virtual ~BarButtonItem() = default;
};

}  // namespace platform
