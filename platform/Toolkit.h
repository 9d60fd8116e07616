#pragma once

#include <memory>
#include <string>

#include "platform/ActivityIndicator.h"
#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Geometry.h"
#include "platform/RefreshControl.h"
#include "platform/View.h"
#include "platform/WebView.h"

namespace platform {

// Makes the views and controls that the app creates in code. Each scene has
// its own, so what a screen makes belongs to that screen's window area; the
// caller owns what it gets.
class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Uses the registered "UserAgent" default when there is one.
  virtual std::unique_ptr<WebView> makeWebView() = 0;
  virtual std::unique_ptr<Button> makeButton(ButtonType type) = 0;
  virtual std::unique_ptr<ActivityIndicator> makeActivityIndicator() = 0;
  virtual std::unique_ptr<RefreshControl> makeRefreshControl() = 0;
  virtual std::unique_ptr<View> makeView(Rect frame) = 0;

  virtual std::unique_ptr<BarButtonItem> makeFixedSpaceItem(double width) = 0;
  // Non-owning: the caller keeps the button alive while the item is shown.
  virtual std::unique_ptr<BarButtonItem> makeItemWithCustomView(Button& view) = 0;
  // The item owns the view.
  virtual std::unique_ptr<BarButtonItem> makeItemWithCustomView(std::unique_ptr<View> view) = 0;
  virtual std::unique_ptr<BarButtonItem> makeItemWithTitle(std::string title,
                                                           BarButtonItemStyle style) = 0;
};

}  // namespace platform
