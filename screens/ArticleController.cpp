#include "screens/ArticleController.h"

#include <utility>
#include <vector>

#include "platform/ImageView.h"
#include "platform/NavigationStack.h"
#include "platform/ShareSheet.h"
#include "screens/NavigationPolicy.h"
#include "screens/VersionCompare.h"
#include "screens/WebAddress.h"

namespace fjordpost {
namespace {

// The toolbar's frame after a turn, or nothing where the layout's own
// resizing rules apply (tablets, systems before 8.0).
std::optional<platform::Rect> toolbarFrameAfterTurn(platform::UserInterfaceIdiom idiom,
                                                    double iosVersion,
                                                    platform::InterfaceOrientation orientation,
                                                    double rootHeight, double toolbarWidth) {
  if (idiom != platform::UserInterfaceIdiom::Phone) {
    return std::nullopt;
  }
  if (iosVersion < 8.0) {
    return std::nullopt;
  }
  const double height = orientation == platform::InterfaceOrientation::Portrait ? 44 : 32;
  return platform::Rect{0, rootHeight - height, toolbarWidth, height};
}

void showImage(platform::Button& button, const std::optional<platform::Image>& image) {
  if (platform::ImageView* imageView = button.imageView()) {
    imageView->setImage(image);
  }
}

}  // namespace

ArticleController::ArticleController(platform::Platform& platform, MainStoryboard& storyboard,
                                     platform::SceneViews scene)
    : FjordpostController(platform, storyboard, std::move(scene)) {}

void ArticleController::viewDidLoad() {
  if (wv_) {
    setWebView(wv_);
  }
  if (wvm_) {
    setWebMenu(wvm_);
  }
  // Offline, the base set-up stops at its alert; the article is still
  // requested.
  FjordpostController::viewDidLoad();

  // A screen given no address, or text that names none, stays blank.
  std::optional<platform::UrlRequest> request;
  if (auto url = addressFromText(tehurl_)) {
    request = makeRequest(std::move(*url), AppHeader::With);
  }
  webView()->setDelegate(this);
  webView()->scrollView().setDelegate(this);
  webView()->setScalesPageToFit(true);
  if (request) {
    webView()->loadRequest(*request);
  }

  // Back stays enabled for the screen's whole life: without history it
  // leaves the screen.
  if (webbackButton_) {
    webbackButton_->setEnabled(true);
    webbackButton_->addTarget(*this, platform::Action::backButtonClicked,
                              platform::ControlEvent::TouchUpInside);
  }
  if (webforwardButton_) {
    webforwardButton_->addTarget(*this, platform::Action::forwardButtonClicked,
                                 platform::ControlEvent::TouchUpInside);
  }

  platform::Images& images = platform().images;
  backRed_ = images.imageNamed("back_thin_red.png");
  backGrey_ = images.imageNamed("back_thin_grey.png");
  forwardRed_ = images.imageNamed("forward_thin_red.png");
  forwardGrey_ = images.imageNamed("forward_thin_grey.png");

  const auto& name = analyticsScreenName();
  if (!name || name->empty()) {
    setAnalyticsScreenName("Article");
  }
}

bool ArticleController::shouldStartLoadWithRequest(platform::WebView& view,
                                                   const platform::UrlRequest& request,
                                                   const platform::NavigationAction& action) {
  const platform::Url& url = request.url();
  const AskingView asking = &view == webMenu().get() ? AskingView::Menu : AskingView::Page;
  switch (decideArticleNavigation(url, action.type,
                                  menuActive() ? MenuState::Open : MenuState::Closed, asking)) {
    case ArticleDecision::Allow:
      return true;
    case ArticleDecision::CloseMenuAndAllow:
      menuHide();
      return true;
    case ArticleDecision::CloseMenu:
      menuHide();
      return false;
    case ArticleDecision::HandToSystem:
      platform().application.openURL(url, action);
      return false;
    case ArticleDecision::CloseMenuAndHandToSystem:
      menuHide();
      platform().application.openURL(url, action);
      return false;
    case ArticleDecision::PopToRoot:
      // The pop removes this screen from the stack; nothing of it is touched
      // afterwards.
      if (platform::NavigationStack* stack = navigationController()) {
        stack->popToRootViewControllerAnimated(true);
      }
      return false;
    case ArticleDecision::LoadInPageWithHeader: {
      // The request as the menu's engine made it (a posted form keeps its
      // method, body and fields), with the app's header as the article's
      // first load had it.
      menuHide();
      platform::UrlRequest taken = request;
      withAppHeader(taken);
      webView()->loadRequest(taken);
      return false;
    }
  }
  return false;
}

void ArticleController::webViewDidStartLoad(platform::WebView& webView) {
  FjordpostController::webViewDidStartLoad(webView);
  updateToolbar();
}

void ArticleController::webViewDidFinishLoad(platform::WebView& view) {
  FjordpostController::webViewDidFinishLoad(view);
  // At a load's start the new page may not be in the history yet (engines
  // differ), so the arrows can lag one page behind; at its finish every
  // engine has the page in place. The menu's loads leave the page's history
  // as it is.
  if (&view == webView().get()) {
    updateToolbar();
  }
}

void ArticleController::didFailLoadWithError(platform::WebView& view,
                                             const platform::Error& error) {
  FjordpostController::didFailLoadWithError(view, error);
  if (&view == webView().get()) {
    updateToolbar();
  }
}

void ArticleController::updateToolbar() { applyToolbarState(toolbarState()); }

ArticleController::ToolbarState ArticleController::toolbarState() const {
  // Always the page web view's history, also for a load in the menu.
  return {webView()->canGoBack(), webView()->canGoForward()};
}

void ArticleController::applyToolbarState(const ToolbarState& state) {
  if (webbackButton_) {
    showImage(*webbackButton_, state.backRed ? backRed_ : backGrey_);
  }
  if (webforwardButton_) {
    webforwardButton_->setEnabled(state.forwardEnabled);
    showImage(*webforwardButton_, state.forwardEnabled ? forwardRed_ : forwardGrey_);
  }
}

void ArticleController::performAction(platform::Action action, platform::Control& sender) {
  switch (action) {
    case platform::Action::backButtonClicked:
      backButtonClicked(sender);
      break;
    case platform::Action::forwardButtonClicked:
      forwardButtonClicked(sender);
      break;
    case platform::Action::shareButtonClicked:
      shareButtonClicked(sender);
      break;
    default:
      FjordpostController::performAction(action, sender);
      break;
  }
}

void ArticleController::backButtonClicked(platform::Control& /*sender*/) {
  if (webView()->canGoBack()) {
    webView()->goBack();
    return;
  }
  // Drops every screen above the root, this one included; nothing of it is
  // touched afterwards.
  if (platform::NavigationStack* stack = navigationController()) {
    stack->popToRootViewControllerAnimated(true);
  }
}

void ArticleController::forwardButtonClicked(platform::Control& /*sender*/) {
  if (webView()->canGoForward()) {
    webView()->goForward();
  }
}

void ArticleController::willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                                         double duration) {
  if (!toolbar_) {
    return;
  }
  // Measured before the turn.
  auto frame = toolbarFrameAfterTurn(platform().device.userInterfaceIdiom(), iosVersion(),
                                     orientation, view().bounds().height, toolbar_->frame().width);
  if (frame) {
    toolbar_->animateFrame(*frame, duration);
  }
}

void ArticleController::shareButtonClicked(platform::Control& /*sender*/) {
  // Read from the page at the moment of the tap: the reader may have moved
  // on from the address that opened the screen.
  std::optional<std::string> address =
      webView()->stringByEvaluatingJavaScriptFromString("window.location.href");
  std::optional<std::string> title =
      webView()->stringByEvaluatingJavaScriptFromString("document.title");
  if (!address || !title) {
    return;
  }
  std::optional<platform::Url> url = addressFromText(*address);
  if (!url) {
    return;
  }
  std::vector<platform::ActivityItem> items;
  items.emplace_back(std::move(*title));
  items.emplace_back(std::move(*url));

  std::optional<platform::PopoverAnchor> anchor;
  if (platform().device.userInterfaceIdiom() == platform::UserInterfaceIdiom::Pad &&
      systemVersionAtLeast(platform().device.systemVersion(), 8, 0, 0)) {
    anchor = platform::PopoverAnchor{shareBarButton_.get(), &view()};
  }
  platform().shareSheet.presentShareSheet(std::move(items), anchor, true);
}

}  // namespace fjordpost
