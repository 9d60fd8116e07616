/*
 * Turns the toolkit's abstract requests into this platform's GTK-backed objects. Web views,
 * spinners and refresh controls are given the trace and this toolkit's screen number; buttons,
 * views and bar items are made without either. The caller owns what is returned.
 */
#include "platform/gtk/window/WidgetToolkit.h"

#include <cassert>

#include "platform/gtk/DesktopApplication.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/engine/PullToRefresh.h"
#include "platform/gtk/window/BarItem.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/gtk/window/Spinner.h"
#include "platform/gtk/window/WidgetButton.h"

namespace platform::gtk {

std::unique_ptr<WebView> WidgetToolkit::makeWebView() {
  return std::make_unique<EngineWebView>(WebViewContext{
      context_.engine, context_.trace, context_.application, screen_, WebViewRole::Page});
}

// The requested type is ignored: the result is a plain new GtkButton, as no layout button is
// passed in.
std::unique_ptr<Button> WidgetToolkit::makeButton(ButtonType) {
  return std::make_unique<WidgetButton>();
}

std::unique_ptr<ActivityIndicator> WidgetToolkit::makeActivityIndicator() {
  return std::make_unique<Spinner>(context_.trace, screen_);
}

std::unique_ptr<RefreshControl> WidgetToolkit::makeRefreshControl() {
  return std::make_unique<PullToRefresh>(context_.trace, screen_);
}

std::unique_ptr<View> WidgetToolkit::makeView(Rect frame) {
  return std::make_unique<SceneView>(frame);
}

std::unique_ptr<BarButtonItem> WidgetToolkit::makeFixedSpaceItem(double width) {
  return BarItem::fixedSpace(width);
}

// Takes the button by reference, so ownership does not move here. It must be a WidgetButton, such
// as makeButton() returns, because the bar item is built from that concrete type.
std::unique_ptr<BarButtonItem> WidgetToolkit::makeItemWithCustomView(Button& view) {
  auto* button = dynamic_cast<WidgetButton*>(&view);
  assert(button && "button from another toolkit");
  return BarItem::withButton(*button);
}

// Unlike the overload above, this one hands the view's ownership on.
std::unique_ptr<BarButtonItem> WidgetToolkit::makeItemWithCustomView(std::unique_ptr<View> view) {
  return BarItem::withView(std::move(view));
}

std::unique_ptr<BarButtonItem> WidgetToolkit::makeItemWithTitle(std::string title,
                                                                BarButtonItemStyle style) {
  return BarItem::withTitle(std::move(title), style);
}

}  // namespace platform::gtk
