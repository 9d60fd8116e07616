#pragma once

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/Storyboard.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/ShellContext.h"

namespace platform::gtk {

// One outlet a layout must have: its id and the kind of object it must be.
struct Outlet {
  const char* id;
  GType (*type)();
};

// The "Main" storyboard as GtkBuilder files in the app's resources: the
// window (Main.ui) and the scenes "Home" (Home.ui) and "Article"
// (Article.ui). Every layout is loaded and checked once when the storyboard
// is made: a layout that lacks an outlet ends the app there, with a message
// naming it, never later when a scene is opened.
class BuilderStoryboard final : public Storyboard {
 public:
  explicit BuilderStoryboard(ShellContext& context);

  std::unique_ptr<Window> instantiateWindow() override;
  // Empty views for an identifier the storyboard lacks.
  SceneViews instantiateScene(std::string_view identifier) override;

  // The outlets the layout lacks, or has as the wrong kind of object.
  static std::vector<std::string> missingOutlets(GtkBuilder* layout,
                                                 const std::vector<Outlet>& outlets);
  static const std::vector<Outlet>& windowOutlets();
  static const std::vector<Outlet>& homeOutlets();
  static const std::vector<Outlet>& articleOutlets();

  static constexpr const char* kWindowLayout = "/no/fp/fjordpost/ui/Main.ui";
  static constexpr const char* kHomeLayout = "/no/fp/fjordpost/ui/Home.ui";
  static constexpr const char* kArticleLayout = "/no/fp/fjordpost/ui/Article.ui";

 private:
  static glib::GObjectPtr<GtkBuilder> load(const char* resource,
                                           const std::vector<Outlet>& outlets);

  ShellContext& context_;
  int scenes_ = 0;
};

}  // namespace platform::gtk
