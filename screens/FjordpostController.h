#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ActivityIndicator.h"
#include "platform/Button.h"
#include "platform/Control.h"
#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/RefreshControl.h"
#include "platform/ScrollView.h"
#include "platform/Storyboard.h"
#include "platform/TrackedScreen.h"
#include "platform/UrlRequest.h"
#include "platform/WebView.h"

namespace fjordpost {

class MainStoryboard;

// Whether a request the app builds for a page web view carries the header
// platform::kAppHeaderField as "true", by which the site recognises the app.
enum class AppHeader { Without, With };

// The request for an address the app builds itself.
platform::UrlRequest makeRequest(platform::Url url, AppHeader header);
// Adds the app request header to a request, replacing one of that name.
void withAppHeader(platform::UrlRequest& request);

// The base of every screen: a page web view and a menu web view, the two menu
// buttons, the navigation-bar spinner, pull-to-refresh, the reload after a
// long stay in the background, and the front page's navigation policy.
//
// The screen owns its views and controls. It is the delegate of both its web
// views, the target of its controls and an observer of the two application
// notifications; it removes itself from all of them before it is destroyed.
class FjordpostController : public platform::TrackedScreen,
                            public platform::WebViewDelegate,
                            public platform::ActionTarget,
                            public platform::NotificationObserver,
                            public platform::ScrollViewDelegate {
 public:
  // The storyboard's path: the scene gives the root view, the navigation item
  // and the toolkit; the outlets are filled afterwards by the storyboard. The
  // screen makes page and menu web views of its own, which serve until a
  // subclass puts its layout's views in their place.
  FjordpostController(platform::Platform& platform, MainStoryboard& storyboard,
                      platform::SceneViews scene);
  ~FjordpostController() override;

  FjordpostController(const FjordpostController&) = delete;
  FjordpostController& operator=(const FjordpostController&) = delete;

  // The fields every screen shares.
  double iosVersion() const { return iosVersion_; }
  const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
  void setWebView(std::shared_ptr<platform::WebView> webView);
  const std::shared_ptr<platform::WebView>& webMenu() const { return webMenu_; }
  void setWebMenu(std::shared_ptr<platform::WebView> webMenu);
  platform::ActivityIndicator& spinner() const { return *spinner_; }
  // Absent until set-up, and after an offline set-up.
  platform::RefreshControl* refreshControl() const { return refreshControl_.get(); }
  const std::optional<double>& lastActive() const { return lastActive_; }
  void setLastActive(std::optional<double> moment) { lastActive_ = moment; }
  platform::Button* menuButton() const { return menuButton_.get(); }
  platform::Button* burgerButton() const { return burgerButton_.get(); }
  bool menuActive() const { return menuActive_; }
  void setMenuActive(bool active) { menuActive_ = active; }
  const std::string& adid() const { return adid_; }
  void setAdid(std::string adid) { adid_ = std::move(adid); }

  // platform::ViewController
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void didReceiveMemoryWarning() override;
  void willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                        double duration) override;
  platform::View& view() override { return *view_; }
  platform::NavigationItem& navigationItem() override { return *navigationItem_; }

  // platform::WebViewDelegate: the front page's policy and the load hooks.
  bool shouldStartLoadWithRequest(platform::WebView& webView, const platform::UrlRequest& request,
                                  const platform::NavigationAction& action) override;
  void webViewDidStartLoad(platform::WebView& webView) override;
  void webViewDidFinishLoad(platform::WebView& webView) override;
  // Stops the spinner, as a finish does; the page stays as the view shows it.
  void didFailLoadWithError(platform::WebView& webView, const platform::Error& error) override;

  // Control actions and notifications, dispatched by name.
  void performAction(platform::Action action, platform::Control& sender) override;
  void didReceiveNotification(platform::NotificationName name) override;

  // The menu panel.
  void menuButtonClicked(platform::Control& sender);
  void menuShow();
  void menuHide();

  // Refresh and resume.
  void refresh(platform::Control& sender);
  void reload(platform::Control& sender);
  void appEnteringBackground(platform::NotificationName notification);
  void appEnteringForeground(platform::NotificationName notification);

  // The running system's version text compared numerically with the given one.
  bool SYSTEM_VERSION_EQUAL_TO(std::string_view version) const;
  bool SYSTEM_VERSION_GREATER_THAN(std::string_view version) const;
  bool SYSTEM_VERSION_GREATER_THAN_OR_EQUAL_TO(std::string_view version) const;
  bool SYSTEM_VERSION_LESS_THAN(std::string_view version) const;
  bool SYSTEM_VERSION_LESS_THAN_OR_EQUAL_TO(std::string_view version) const;

 protected:
  platform::Platform& platform() const { return platform_; }
  MainStoryboard& storyboard() const { return storyboard_; }
  // Makes what this screen creates in code, in its own window area.
  platform::Toolkit& toolkit() const { return *toolkit_; }
  // The width of the fixed space at the bar's edges: -6 on 7.1 exactly.
  double edgeSpacerWidth() const;
  // Scrolls the page web view to its top, at once.
  void scrollPageToTop();

 private:
  void showOfflineAlert();
  void setUpMenuButtons();
  void loadMenuPage();

  platform::Platform& platform_;
  MainStoryboard& storyboard_;

  // Declared so that what holds a non-owning reference dies before what it
  // refers to: the navigation item (spinner, menu buttons) and the web views'
  // scroll views (refresh control) go first, the toolkit that made them last.
  std::unique_ptr<platform::Toolkit> toolkit_;
  std::unique_ptr<platform::Button> menuButton_;
  std::unique_ptr<platform::Button> burgerButton_;
  std::unique_ptr<platform::RefreshControl> refreshControl_;
  std::unique_ptr<platform::ActivityIndicator> spinner_;
  std::shared_ptr<platform::WebView> webView_;
  std::shared_ptr<platform::WebView> webMenu_;
  std::unique_ptr<platform::View> view_;
  std::unique_ptr<platform::NavigationItem> navigationItem_;

  double iosVersion_ = 0;
  // When the app last entered the background, in seconds on the platform's
  // clock.
  std::optional<double> lastActive_;
  bool menuActive_ = false;
  // Only ever 32 hexadecimal digits, or empty while none has been read.
  std::string adid_;
};

}  // namespace fjordpost
