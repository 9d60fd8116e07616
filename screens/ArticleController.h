#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Toolbar.h"
#include "screens/FjordpostController.h"

namespace fjordpost {

// One article page in a web view of its own, with a toolbar for back, forward
// and share. Made fresh for each article and pushed onto the navigation
// stack; every page it lets through loads in place.
class ArticleController : public FjordpostController {
 public:
  ArticleController(platform::Platform& platform, MainStoryboard& storyboard,
                    platform::SceneViews scene);

  // The article's address as text, the only form in which the screen keeps
  // it. Read once, when the view loads; writing it later changes nothing else.
  const std::string& Url() const { return tehurl_; }
  void setUrl(std::string url) { tehurl_ = std::move(url); }
  const std::string& tehurl() const { return tehurl_; }
  void setTehurl(std::string url) { tehurl_ = std::move(url); }

  // Outlets, filled by the storyboard.
  const std::shared_ptr<platform::WebView>& wv() const { return wv_; }
  void setWv(std::shared_ptr<platform::WebView> wv) { wv_ = std::move(wv); }
  const std::shared_ptr<platform::WebView>& wvm() const { return wvm_; }
  void setWvm(std::shared_ptr<platform::WebView> wvm) { wvm_ = std::move(wvm); }
  platform::Button* shareButton() const { return shareButton_.get(); }
  void setShareButton(std::unique_ptr<platform::Button> button) {
    shareButton_ = std::move(button);
  }
  platform::BarButtonItem* shareBarButton() const { return shareBarButton_.get(); }
  void setShareBarButton(std::unique_ptr<platform::BarButtonItem> item) {
    shareBarButton_ = std::move(item);
  }
  platform::Button* webbackButton() const { return webbackButton_.get(); }
  void setWebbackButton(std::unique_ptr<platform::Button> button) {
    webbackButton_ = std::move(button);
  }
  platform::Button* webforwardButton() const { return webforwardButton_.get(); }
  void setWebforwardButton(std::unique_ptr<platform::Button> button) {
    webforwardButton_ = std::move(button);
  }
  platform::Toolbar* toolbar() const { return toolbar_.get(); }
  void setToolbar(std::unique_ptr<platform::Toolbar> toolbar) { toolbar_ = std::move(toolbar); }

  // The toolbar's images, loaded when the view loads.
  const std::optional<platform::Image>& backRed() const { return backRed_; }
  const std::optional<platform::Image>& backGrey() const { return backGrey_; }
  const std::optional<platform::Image>& forwardRed() const { return forwardRed_; }
  const std::optional<platform::Image>& forwardGrey() const { return forwardGrey_; }

  void viewDidLoad() override;
  void willRotateToInterfaceOrientation(platform::InterfaceOrientation orientation,
                                        double duration) override;

  // The article's own policy replaces the front page's.
  bool shouldStartLoadWithRequest(platform::WebView& webView, const platform::UrlRequest& request,
                                  const platform::NavigationAction& action) override;
  // The base's start hook, then the toolbar from the page web view's history.
  void webViewDidStartLoad(platform::WebView& webView) override;
  // The base's finish hook; a finished load of the page web view sets the
  // toolbar again, from the history as it is now.
  void webViewDidFinishLoad(platform::WebView& webView) override;
  // The base's failure hook; a failed load of the page web view sets the
  // toolbar again too (one that failed after it committed moved the history
  // as much as a finished one).
  void didFailLoadWithError(platform::WebView& webView, const platform::Error& error) override;

  void performAction(platform::Action action, platform::Control& sender) override;

  void backButtonClicked(platform::Control& sender);
  void forwardButtonClicked(platform::Control& sender);
  void shareButtonClicked(platform::Control& sender);

 private:
  // What the toolbar shows, read from the page web view's history.
  struct ToolbarState {
    bool backRed = false;
    bool forwardEnabled = false;
  };
  ToolbarState toolbarState() const;
  void applyToolbarState(const ToolbarState& state);
  // The one place the toolbar follows the history: at each load start, and
  // when the page web view's load finishes or fails.
  void updateToolbar();

  std::string tehurl_;
  std::optional<platform::Image> backRed_;
  std::optional<platform::Image> backGrey_;
  std::optional<platform::Image> forwardRed_;
  std::optional<platform::Image> forwardGrey_;

  std::shared_ptr<platform::WebView> wv_;
  std::shared_ptr<platform::WebView> wvm_;
  std::unique_ptr<platform::Toolbar> toolbar_;
  std::unique_ptr<platform::Button> shareButton_;
  std::unique_ptr<platform::BarButtonItem> shareBarButton_;
  std::unique_ptr<platform::Button> webbackButton_;
  std::unique_ptr<platform::Button> webforwardButton_;
};

}  // namespace fjordpost
