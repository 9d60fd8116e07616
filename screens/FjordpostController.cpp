#include "screens/FjordpostController.h"

#include <cassert>
#include <string>
#include <utility>
#include <vector>

#include "fjordpost/Settings.h"
#include "platform/AppNames.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationItem.h"
#include "platform/NavigationStack.h"
#include "screens/AdvertisingIdentifier.h"
#include "screens/ArticleController.h"
#include "screens/MainStoryboard.h"
#include "screens/NavigationPolicy.h"
#include "screens/Shared.h"
#include "screens/VersionCompare.h"
#include "screens/WebAddress.h"

namespace fjordpost {
namespace {

constexpr std::string_view offlineMessage = "Du må ha internett for å bruke denne applikasjonen";
constexpr double reloadAfterSeconds = 600;

std::optional<platform::UrlRequest> requestForText(std::string_view text, AppHeader header) {
  auto url = addressFromText(text);
  if (!url) {
    return std::nullopt;
  }
  return makeRequest(std::move(*url), header);
}

}  // namespace

platform::UrlRequest makeRequest(platform::Url url, AppHeader header) {
  platform::UrlRequest request(std::move(url));
  if (header == AppHeader::With) {
    withAppHeader(request);
  }
  return request;
}

void withAppHeader(platform::UrlRequest& request) {
  request.setValue("true", platform::kAppHeaderField);
}

FjordpostController::FjordpostController(platform::Platform& platform, MainStoryboard& storyboard,
                                         platform::SceneViews scene)
    : platform::TrackedScreen(platform.analytics),
      platform_(platform),
      storyboard_(storyboard),
      toolkit_(std::move(scene.toolkit)),
      view_(std::move(scene.view)),
      navigationItem_(std::move(scene.navigationItem)) {
  assert(toolkit_ && view_ && navigationItem_);
  iosVersion_ = leadingDecimalNumber(platform_.device.systemVersion());
  webView_ = toolkit_->makeWebView();
  webMenu_ = toolkit_->makeWebView();
  spinner_ = toolkit_->makeActivityIndicator();
}

FjordpostController::~FjordpostController() {
  // Nothing may reach this screen once it is gone: neither a notification
  // nor a late callback of one of its web views.
  platform_.notificationCenter.removeObserver(*this);
  webView_->scrollView().setDelegate(nullptr);
  webView_->setDelegate(nullptr);
  webMenu_->setDelegate(nullptr);
}

// A screen always has both web views: a null one leaves the one it has.
void FjordpostController::setWebView(std::shared_ptr<platform::WebView> webView) {
  if (webView) {
    webView_ = std::move(webView);
  }
}

void FjordpostController::setWebMenu(std::shared_ptr<platform::WebView> webMenu) {
  if (webMenu) {
    webMenu_ = std::move(webMenu);
  }
}

void FjordpostController::viewDidLoad() {
  // The platform's own view set-up has nothing to do here.
  if (platform_.advertising.isAdvertisingTrackingEnabled()) {
    if (auto adid = adidFromIdentifier(platform_.advertising.advertisingIdentifier())) {
      adid_ = std::move(*adid);
    }
  }

  if (!Shared::isConnectedToNetwork(platform_.reachability)) {
    showOfflineAlert();
    return;
  }

  platform_.application.setStatusBarStyle(platform::StatusBarStyle::LightContent);
  setUpMenuButtons();

  if (platform::NavigationStack* stack = navigationController()) {
    stack->navigationBar().setTranslucent(false);
  }
  loadMenuPage();
  navigationItem_->setBackBarButtonItem(
      toolkit_->makeItemWithTitle("Forsiden", platform::BarButtonItemStyle::Bordered));

  refreshControl_ = toolkit_->makeRefreshControl();
  refreshControl_->setAttributedTitle("Trekk ned for å oppdatere");
  refreshControl_->addTarget(*this, platform::Action::refresh,
                             platform::ControlEvent::ValueChanged);
  webView_->scrollView().addRefreshControl(*refreshControl_);

  spinner_->setFrame({0, 0, 20, 20});
  spinner_->setStyle(platform::ActivityIndicatorStyle::White);
  spinner_->setHidesWhenStopped(true);
  navigationItem_->setTitleView(spinner_.get());

  webView_->scrollView().setDecelerationRate(platform::DecelerationRate::Normal);

  platform_.notificationCenter.addObserver(
      *this, platform::NotificationName::ApplicationDidEnterBackground);
  platform_.notificationCenter.addObserver(*this,
                                           platform::NotificationName::ApplicationDidBecomeActive);
}

void FjordpostController::showOfflineAlert() {
  const std::string title(settings::publicationTitle);
  if (systemVersionAtLeast(platform_.device.systemVersion(), 8, 0, 0)) {
    platform::AlertController alert{
        title, std::string(offlineMessage), platform::AlertControllerStyle::Alert, {}};
    // The handler may run after this screen is gone: it holds only the
    // application, which outlives every screen.
    platform::Application& application = platform_.application;
    alert.addAction(
        {"Ok", platform::AlertActionStyle::Default, [&application] { application.exit(0); }});
    platform_.alerts.presentAlert(std::move(alert), true);
  } else {
    platform_.alerts.showAlertView(title, std::string(offlineMessage), "Ok");
  }
}

void FjordpostController::setUpMenuButtons() {
  menuButton_ = toolkit_->makeButton(platform::ButtonType::Custom);
  menuButton_->setFrame({0, 0, 40, 35});
  menuButton_->setTitle("MENY", platform::ControlState::Normal);
  menuButton_->addTarget(*this, platform::Action::menuButtonClicked,
                         platform::ControlEvent::TouchUpInside);
  menuButton_->setTitleFontSize(13);
  menuButton_->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Right);
  menuButton_->setContentEdgeInsets({});

  burgerButton_ = toolkit_->makeButton(platform::ButtonType::Custom);
  burgerButton_->setFrame({0, 0, 24, 35});
  burgerButton_->setContentEdgeInsets({});
  burgerButton_->addTarget(*this, platform::Action::menuButtonClicked,
                           platform::ControlEvent::TouchUpInside);
  burgerButton_->setImage(platform_.images.imageNamed("menu_white.png"),
                          platform::ControlState::Normal);
  burgerButton_->setContentHorizontalAlignment(platform::ContentHorizontalAlignment::Right);

  // The first item stands at the bar's edge: spacer, icon, text.
  std::vector<std::unique_ptr<platform::BarButtonItem>> items;
  items.push_back(toolkit_->makeFixedSpaceItem(edgeSpacerWidth()));
  items.push_back(toolkit_->makeItemWithCustomView(*burgerButton_));
  items.push_back(toolkit_->makeItemWithCustomView(*menuButton_));
  navigationItem_->setRightBarButtonItems(std::move(items));
}

void FjordpostController::loadMenuPage() {
  const std::string address =
      "http://" + std::string(settings::siteWebHost) + std::string(menuPagePath);
  auto request = requestForText(address, AppHeader::Without);
  webMenu_->setDelegate(this);
  webMenu_->setHidden(true);
  if (request) {
    webMenu_->loadRequest(*request);
  }
}

double FjordpostController::edgeSpacerWidth() const {
  return SYSTEM_VERSION_EQUAL_TO("7.1") ? -6 : -10;
}

void FjordpostController::viewWillAppear(bool /*animated*/) {}

void FjordpostController::didReceiveMemoryWarning() {
  // The platform frees what it can; the screen holds nothing it could drop.
}

void FjordpostController::willRotateToInterfaceOrientation(
    platform::InterfaceOrientation /*orientation*/, double /*duration*/) {}

bool FjordpostController::shouldStartLoadWithRequest(platform::WebView& /*webView*/,
                                                     const platform::UrlRequest& request,
                                                     const platform::NavigationAction& action) {
  const platform::Url& url = request.url();
  switch (decideFrontPageNavigation(url, action.type,
                                    menuActive_ ? MenuState::Open : MenuState::Closed)) {
    case FrontPageDecision::Allow:
      return true;
    case FrontPageDecision::HandToSystem:
      platform_.application.openURL(url, action);
      return false;
    case FrontPageDecision::CloseMenuAndHandToSystem:
      menuHide();
      platform_.application.openURL(url, action);
      return false;
    case FrontPageDecision::CloseMenu:
      menuHide();
      return false;
    case FrontPageDecision::LoadFrontPageWithHeader: {
      menuHide();
      platform::UrlRequest copy = request;
      withAppHeader(copy);
      webView_->loadRequest(copy);
      return false;
    }
    case FrontPageDecision::OpenArticle: {
      std::unique_ptr<ArticleController> article = storyboard_.instantiateArticle();
      article->setUrl(url.absoluteString());
      article->setAnalyticsScreenName("Article");
      if (platform::NavigationStack* stack = navigationController()) {
        stack->pushViewController(std::move(article), true);
      }
      menuHide();
      return false;
    }
  }
  return false;
}

void FjordpostController::webViewDidStartLoad(platform::WebView& webView) {
  spinner_->startAnimating();
  std::optional<std::string> host;
  if (auto request = webView.request()) {
    host = request->url().host();
  }
  if (!Shared::isMainSiteHost(host)) {
    return;
  }
  if (adid_.empty()) {
    return;
  }
  // Asked afresh: the reader may have turned tracking off since set-up, and
  // the page then loses the identifier it was given.
  const std::string script = platform_.advertising.isAdvertisingTrackingEnabled()
                                 ? localStorageSetItemScript(adid_)
                                 : localStorageRemoveItemScript();
  webView.stringByEvaluatingJavaScriptFromString(script);
}

void FjordpostController::webViewDidFinishLoad(platform::WebView& /*webView*/) {
  spinner_->stopAnimating();
}

void FjordpostController::didFailLoadWithError(platform::WebView& /*webView*/,
                                               const platform::Error& /*error*/) {
  // A failed load is over as much as a finished one: without this the
  // spinner would turn until some later load finished. Nothing else reacts.
  spinner_->stopAnimating();
}

void FjordpostController::performAction(platform::Action action, platform::Control& sender) {
  switch (action) {
    case platform::Action::menuButtonClicked:
      menuButtonClicked(sender);
      break;
    case platform::Action::refresh:
      refresh(sender);
      break;
    case platform::Action::reload:
      reload(sender);
      break;
    case platform::Action::backButtonClicked:
    case platform::Action::forwardButtonClicked:
    case platform::Action::shareButtonClicked:
      // Actions of the article screen, which handles them itself.
      break;
  }
}

void FjordpostController::didReceiveNotification(platform::NotificationName name) {
  switch (name) {
    case platform::NotificationName::ApplicationDidEnterBackground:
      appEnteringBackground(name);
      break;
    case platform::NotificationName::ApplicationDidBecomeActive:
      appEnteringForeground(name);
      break;
  }
}

void FjordpostController::menuButtonClicked(platform::Control& /*sender*/) {
  if (menuActive_) {
    menuHide();
  } else {
    menuShow();
  }
}

void FjordpostController::menuShow() {
  if (menuButton_) {
    menuButton_->setTitle("LUKK", platform::ControlState::Normal);
  }
  menuActive_ = true;
  webMenu_->setHidden(false);
}

void FjordpostController::menuHide() {
  if (menuButton_) {
    menuButton_->setTitle("MENY", platform::ControlState::Normal);
  }
  menuActive_ = false;
  webMenu_->setHidden(true);
}

void FjordpostController::refresh(platform::Control& /*sender*/) {
  webView_->reload();
  // The spinner in the bar shows the load; the pull gesture ends at once.
  if (refreshControl_) {
    refreshControl_->endRefreshing();
  }
}

void FjordpostController::reload(platform::Control& /*sender*/) {
  if (menuActive_) {
    menuHide();
  }
  scrollPageToTop();
  auto request =
      requestForText("https://" + std::string(settings::siteWebHost) + "/", AppHeader::With);
  webView_->setDelegate(this);
  if (request) {
    webView_->loadRequest(*request);
  }
}

void FjordpostController::appEnteringBackground(platform::NotificationName /*notification*/) {
  lastActive_ = platform_.clock.now();
}

void FjordpostController::appEnteringForeground(platform::NotificationName /*notification*/) {
  if (!lastActive_) {
    return;
  }
  // Not cleared here: every activation after a long stay away reloads again,
  // until the app next enters the background.
  const double elapsed = platform_.clock.now() - *lastActive_;
  if (elapsed > reloadAfterSeconds) {
    webView_->reload();
    scrollPageToTop();
  }
}

void FjordpostController::scrollPageToTop() {
  webView_->scrollView().setContentOffset({0, 0}, false);
}

bool FjordpostController::SYSTEM_VERSION_EQUAL_TO(std::string_view version) const {
  return compareVersionsNumerically(platform_.device.systemVersion(), version) == 0;
}

bool FjordpostController::SYSTEM_VERSION_GREATER_THAN(std::string_view version) const {
  return compareVersionsNumerically(platform_.device.systemVersion(), version) > 0;
}

bool FjordpostController::SYSTEM_VERSION_GREATER_THAN_OR_EQUAL_TO(std::string_view version) const {
  return compareVersionsNumerically(platform_.device.systemVersion(), version) >= 0;
}

bool FjordpostController::SYSTEM_VERSION_LESS_THAN(std::string_view version) const {
  return compareVersionsNumerically(platform_.device.systemVersion(), version) < 0;
}

bool FjordpostController::SYSTEM_VERSION_LESS_THAN_OR_EQUAL_TO(std::string_view version) const {
  return compareVersionsNumerically(platform_.device.systemVersion(), version) <= 0;
}

}  // namespace fjordpost
