#pragma once

#include "platform/Toolkit.h"
#include "platform/gtk/ShellContext.h"

namespace platform::gtk {

// Makes what a screen creates in code. Each scene has its own, numbered as
// its screen, so what it makes is traced as that screen's; the platform's
// own toolkit is screen 0 (the launch's hidden web view).
class WidgetToolkit final : public Toolkit {
 public:
  WidgetToolkit(ShellContext& context, int screen) : context_(context), screen_(screen) {}

  std::unique_ptr<WebView> makeWebView() override;
  std::unique_ptr<Button> makeButton(ButtonType type) override;
  std::unique_ptr<ActivityIndicator> makeActivityIndicator() override;
  std::unique_ptr<RefreshControl> makeRefreshControl() override;
  std::unique_ptr<View> makeView(Rect frame) override;

  std::unique_ptr<BarButtonItem> makeFixedSpaceItem(double width) override;
  std::unique_ptr<BarButtonItem> makeItemWithCustomView(Button& view) override;
  std::unique_ptr<BarButtonItem> makeItemWithCustomView(std::unique_ptr<View> view) override;
  std::unique_ptr<BarButtonItem> makeItemWithTitle(std::string title,
                                                   BarButtonItemStyle style) override;

 private:
  ShellContext& context_;
  int screen_;
};

}  // namespace platform::gtk
