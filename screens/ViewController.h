#pragma once

#include <memory>
#include <string_view>

#include "screens/FjordpostController.h"

namespace fjordpost {

// The home screen, the root of the navigation stack: the front page, with the
// logo button that reloads it.
class ViewController : public FjordpostController {
 public:
  ViewController(platform::Platform& platform, MainStoryboard& storyboard,
                 platform::SceneViews scene);

  // Outlets, filled by the storyboard before the view loads.
  const std::shared_ptr<platform::WebView>& wv() const { return wv_; }
  void setWv(std::shared_ptr<platform::WebView> wv) { wv_ = std::move(wv); }
  const std::shared_ptr<platform::WebView>& wvm() const { return wvm_; }
  void setWvm(std::shared_ptr<platform::WebView> wvm) { wvm_ = std::move(wvm); }

  void viewDidLoad() override;
  // Builds the logo afresh and names the screen before every appearance.
  void viewWillAppear(bool animated) override;

  // Loads the address in the page web view with the app request header. Text
  // that is not an address does nothing.
  void openPushMessage(std::string_view text);

 private:
  std::shared_ptr<platform::WebView> wv_;
  std::shared_ptr<platform::WebView> wvm_;
};

}  // namespace fjordpost
