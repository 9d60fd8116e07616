#include "screens/ViewController.h"

#include <string>
#include <utility>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/NavigationStack.h"
#include "screens/WebAddress.h"

namespace fjordpost {

ViewController::ViewController(platform::Platform& platform, MainStoryboard& storyboard,
                               platform::SceneViews scene)
    : FjordpostController(platform, storyboard, std::move(scene)) {}

void ViewController::viewDidLoad() {
  // The storyboard connects both outlets; without them the screen keeps the
  // web views it made itself.
  if (wv_) {
    setWebView(wv_);
  }
  if (wvm_) {
    setWebMenu(wvm_);
  }
  FjordpostController::viewDidLoad();

  // The front page is requested even when the set-up stopped at the offline
  // alert.
  if (platform::NavigationStack* stack = navigationController()) {
    stack->navigationBar().setBackgroundImage(platform().images.imageNamed("navBarHomeBg.png"),
                                              platform::BarMetrics::Default);
  }
  if (platform::NavigationStack* stack = navigationController()) {
    stack->navigationBar().setTintColor({1.0, 1.0, 1.0, 1.0});
  }
  // The first load goes over http with no path at all; the logo's reload
  // uses https and "/".
  auto url = addressFromText("http://" + std::string(settings::siteWebHost));
  webView()->setDelegate(this);
  if (url) {
    webView()->loadRequest(makeRequest(std::move(*url), AppHeader::With));
  }
}

void ViewController::viewWillAppear(bool /*animated*/) {
  platform::Toolkit& make = toolkit();
  std::unique_ptr<platform::Button> logo = make.makeButton(platform::ButtonType::Custom);
  logo->setFrame({0, 0, 100, 64});
  logo->setImage(platform().images.imageNamed("fp.png"), platform::ControlState::Normal);
  logo->setContentMode(platform::ContentMode::Left);
  logo->addTarget(*this, platform::Action::reload, platform::ControlEvent::TouchUpInside);
  logo->setFrame({0, 0, 100, 44});
  logo->setContentEdgeInsets({});
  logo->setImageEdgeInsets({});

  std::unique_ptr<platform::View> holder = make.makeView({0, 0, 100, 44});
  holder->addSubview(std::move(logo));
  std::unique_ptr<platform::BarButtonItem> logoItem =
      make.makeItemWithCustomView(std::move(holder));
  std::unique_ptr<platform::BarButtonItem> spacer = make.makeFixedSpaceItem(edgeSpacerWidth());

  // The spacer first, so that it stands at the left edge. The previous
  // appearance's items are dropped.
  std::vector<std::unique_ptr<platform::BarButtonItem>> items;
  items.push_back(std::move(spacer));
  items.push_back(std::move(logoItem));
  navigationItem().setLeftBarButtonItems(std::move(items));

  setAnalyticsScreenName("Frontpage");
}

void ViewController::openPushMessage(std::string_view text) {
  auto url = addressFromText(text);
  if (!url) {
    return;
  }
  platform::UrlRequest request = makeRequest(std::move(*url), AppHeader::With);
  webView()->setDelegate(this);
  webView()->loadRequest(request);
}

}  // namespace fjordpost
