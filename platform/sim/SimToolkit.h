#pragma once

#include <optional>

#include "platform/Toolkit.h"

namespace platform::sim {

class SimWorld;

// Makes views and controls for one screen (they write their lines with its
// number) or, with no screen, for the platform as a whole (they write none).
class SimToolkit : public Toolkit {
 public:
  SimToolkit(SimWorld& world, std::optional<int> screen) : world_(world), screen_(screen) {}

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
  SimWorld& world_;
  std::optional<int> screen_;
};

}  // namespace platform::sim
