#include "screens/MainStoryboard.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/NavigationStack.h"
#include "screens/ArticleController.h"
#include "screens/ViewController.h"

namespace fjordpost {
namespace {

// A scene that lacks a part its screen needs is a fault of the layout: it
// fails here, when the screen is built, and never later at a reader's tap.
void require(bool present, std::string_view scene, std::string_view outlet) {
  if (!present) {
    throw std::logic_error("storyboard \"Main\": scene \"" + std::string(scene) + "\" has no " +
                           std::string(outlet));
  }
}

void requireCommonParts(const platform::SceneViews& views, std::string_view scene) {
  require(views.view != nullptr, scene, "view");
  require(views.navigationItem != nullptr, scene, "navigationItem");
  require(views.toolkit != nullptr, scene, "toolkit");
  require(views.wv != nullptr, scene, "wv");
  require(views.wvm != nullptr, scene, "wvm");
}

}  // namespace

MainStoryboard::MainStoryboard(platform::Platform& platform) : platform_(platform) {}

std::unique_ptr<platform::Window> MainStoryboard::instantiateInitialWindow() {
  std::unique_ptr<platform::Window> window = platform_.storyboard.instantiateWindow();
  std::unique_ptr<FjordpostController> home = instantiateViewControllerWithIdentifier("Home");
  window->rootViewController().setRootViewController(std::move(home));
  return window;
}

std::unique_ptr<ArticleController> MainStoryboard::instantiateArticle() {
  platform::SceneViews views = platform_.storyboard.instantiateScene("Article");
  requireCommonParts(views, "Article");
  require(views.shareButton != nullptr, "Article", "shareButton");
  require(views.shareBarButton != nullptr, "Article", "shareBarButton");
  require(views.webbackButton != nullptr, "Article", "webbackButton");
  require(views.webforwardButton != nullptr, "Article", "webforwardButton");
  require(views.toolbar != nullptr, "Article", "toolbar");

  std::shared_ptr<platform::WebView> wv = std::move(views.wv);
  std::shared_ptr<platform::WebView> wvm = std::move(views.wvm);
  std::unique_ptr<platform::Button> shareButton = std::move(views.shareButton);
  std::unique_ptr<platform::BarButtonItem> shareBarButton = std::move(views.shareBarButton);
  std::unique_ptr<platform::Button> webbackButton = std::move(views.webbackButton);
  std::unique_ptr<platform::Button> webforwardButton = std::move(views.webforwardButton);
  std::unique_ptr<platform::Toolbar> toolbar = std::move(views.toolbar);

  auto article = std::make_unique<ArticleController>(platform_, *this, std::move(views));
  article->setWv(std::move(wv));
  article->setWvm(std::move(wvm));
  // The layout binds the share control; the screen's own set-up does not.
  shareButton->addTarget(*article, platform::Action::shareButtonClicked,
                         platform::ControlEvent::TouchUpInside);
  article->setShareButton(std::move(shareButton));
  article->setShareBarButton(std::move(shareBarButton));
  article->setWebbackButton(std::move(webbackButton));
  article->setWebforwardButton(std::move(webforwardButton));
  article->setToolbar(std::move(toolbar));
  return article;
}

std::unique_ptr<FjordpostController> MainStoryboard::instantiateViewControllerWithIdentifier(
    std::string_view identifier) {
  if (identifier == "Article") {
    return instantiateArticle();
  }
  if (identifier != "Home") {
    return nullptr;
  }
  platform::SceneViews views = platform_.storyboard.instantiateScene("Home");
  requireCommonParts(views, "Home");
  std::shared_ptr<platform::WebView> wv = std::move(views.wv);
  std::shared_ptr<platform::WebView> wvm = std::move(views.wvm);
  auto home = std::make_unique<ViewController>(platform_, *this, std::move(views));
  home->setWv(std::move(wv));
  home->setWvm(std::move(wvm));
  return home;
}

}  // namespace fjordpost
