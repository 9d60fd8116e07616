#pragma once

#include <memory>
#include <string_view>

#include "platform/MainInterface.h"
#include "platform/Platform.h"

namespace fjordpost {

class ArticleController;
class FjordpostController;

// The "Main" storyboard: builds the app's screens from the platform's layout
// of each scene and connects their outlets. Every opener of an article uses
// it; it outlives every screen it makes.
class MainStoryboard : public platform::MainInterface {
 public:
  explicit MainStoryboard(platform::Platform& platform);

  // The window, its navigation stack and the home screen as its root.
  std::unique_ptr<platform::Window> instantiateInitialWindow() override;

  // Scene "Article": a new article screen each time.
  std::unique_ptr<ArticleController> instantiateArticle();

  // "Home" or "Article"; nullptr for an identifier the storyboard lacks.
  std::unique_ptr<FjordpostController> instantiateViewControllerWithIdentifier(
      std::string_view identifier);

 private:
  platform::Platform& platform_;
};

}  // namespace fjordpost
