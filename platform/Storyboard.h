#pragma once

#include <memory>
#include <string_view>

#include "platform/BarButtonItem.h"
#include "platform/Button.h"
#include "platform/NavigationItem.h"
#include "platform/Toolbar.h"
#include "platform/Toolkit.h"
#include "platform/View.h"
#include "platform/WebView.h"
#include "platform/Window.h"

namespace platform {

// The views a scene of the layout holds, handed to the screen that is built
// from it. The screen owns them. Which outlets are filled depends on the scene.
struct SceneViews {
  std::unique_ptr<View> view;
  std::unique_ptr<NavigationItem> navigationItem;
  std::unique_ptr<Toolkit> toolkit;

  std::unique_ptr<WebView> wv;
  std::unique_ptr<WebView> wvm;

  std::unique_ptr<Button> shareButton;
  std::unique_ptr<BarButtonItem> shareBarButton;
  std::unique_ptr<Button> webbackButton;
  std::unique_ptr<Button> webforwardButton;
  std::unique_ptr<Toolbar> toolbar;
};

// The layout of the "Main" storyboard: its window and its scenes. The
// identifiers are "Home" (the first screen) and "Article". A layout that
// lacks an outlet its scene needs fails when the layout is built, never when
// a scene is instantiated.
class Storyboard {
 public:
  virtual ~Storyboard() = default;
  virtual std::unique_ptr<Window> instantiateWindow() = 0;
  virtual SceneViews instantiateScene(std::string_view identifier) = 0;
};

}  // namespace platform
