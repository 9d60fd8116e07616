#include "platform/sim/SimStoryboard.h"

#include <string>

#include "platform/sim/SimBarButtonItem.h"
#include "platform/sim/SimButton.h"
#include "platform/sim/SimNavigationItem.h"
#include "platform/sim/SimToolbar.h"
#include "platform/sim/SimToolkit.h"
#include "platform/sim/SimView.h"
#include "platform/sim/SimWebView.h"
#include "platform/sim/SimWindow.h"
#include "platform/sim/SimWorld.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {
namespace {

constexpr double toolbarHeight = 44;

}  // namespace

std::unique_ptr<Window> SimStoryboard::instantiateWindow() {
  return std::make_unique<SimWindow>(world_);
}

SceneViews SimStoryboard::instantiateScene(std::string_view identifier) {
  const bool article = identifier == "Article";
  if (!article && identifier != "Home") {
    return {};
  }
  const int screen = world_.takeScreenNumber();
  world_.write(
      trace::screen(screen, article ? trace::ScreenKind::Article : trace::ScreenKind::Home));

  SceneViews views;
  views.view = std::make_unique<SimView>(world_, screen);
  views.navigationItem = std::make_unique<SimNavigationItem>(world_, screen);
  views.toolkit = std::make_unique<SimToolkit>(world_, screen);
  views.wv = std::make_unique<SimWebView>(world_, screen, WebViewRole::Page);
  views.wvm = std::make_unique<SimWebView>(world_, screen, WebViewRole::Menu);
  if (!article) {
    return views;
  }
  // The article's toolbar along the foot of the root view, its controls
  // showing the layout's grey images until the first load starts.
  const Rect root = world_.rootBounds();
  views.toolbar = std::make_unique<SimToolbar>(
      world_, screen, Rect{0, root.height - toolbarHeight, root.width, toolbarHeight});
  views.webbackButton =
      std::make_unique<SimButton>(world_, screen, ButtonRole::Back, Image{"back_thin_grey.png"});
  auto forward = std::make_unique<SimButton>(world_, screen, ButtonRole::Forward,
                                             Image{"forward_thin_grey.png"});
  forward->setEnabled(false);
  views.webforwardButton = std::move(forward);
  views.shareButton = std::make_unique<SimButton>(world_, screen, ButtonRole::Share);
  views.shareBarButton = SimBarButtonItem::system("share");
  return views;
}

}  // namespace platform::sim
