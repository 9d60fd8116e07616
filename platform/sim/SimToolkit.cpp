#include "platform/sim/SimToolkit.h"

#include "platform/sim/SimActivityIndicator.h"
#include "platform/sim/SimBarButtonItem.h"
#include "platform/sim/SimButton.h"
#include "platform/sim/SimRefreshControl.h"
#include "platform/sim/SimView.h"
#include "platform/sim/SimWebView.h"

namespace platform::sim {

std::unique_ptr<WebView> SimToolkit::makeWebView() {
  return std::make_unique<SimWebView>(world_, screen_, WebViewRole::Other);
}

std::unique_ptr<Button> SimToolkit::makeButton(ButtonType /*type*/) {
  return std::make_unique<SimButton>(world_, screen_);
}

std::unique_ptr<ActivityIndicator> SimToolkit::makeActivityIndicator() {
  return std::make_unique<SimActivityIndicator>(world_, screen_);
}

std::unique_ptr<RefreshControl> SimToolkit::makeRefreshControl() {
  return std::make_unique<SimRefreshControl>(world_, screen_);
}

std::unique_ptr<View> SimToolkit::makeView(Rect frame) {
  return std::make_unique<SimView>(screen_, frame);
}

std::unique_ptr<BarButtonItem> SimToolkit::makeFixedSpaceItem(double width) {
  return SimBarButtonItem::fixedSpace(width);
}

std::unique_ptr<BarButtonItem> SimToolkit::makeItemWithCustomView(Button& view) {
  return SimBarButtonItem::withButton(view);
}

std::unique_ptr<BarButtonItem> SimToolkit::makeItemWithCustomView(std::unique_ptr<View> view) {
  return SimBarButtonItem::withView(std::move(view));
}

std::unique_ptr<BarButtonItem> SimToolkit::makeItemWithTitle(std::string title,
                                                             BarButtonItemStyle style) {
  return SimBarButtonItem::withTitle(std::move(title), style);
}

}  // namespace platform::sim
