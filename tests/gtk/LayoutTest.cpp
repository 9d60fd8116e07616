#include <adwaita.h>
#include <gtest/gtest.h>

#include "platform/gtk/AppResources.h"
#include "platform/gtk/window/BuilderStoryboard.h"

namespace platform::gtk {
namespace {

class LayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    registerAppResources();
    gtk_init();
    adw_init();
  }

  static glib::GObjectPtr<GtkBuilder> fromText(const char* text) {
    auto layout = glib::GObjectPtr<GtkBuilder>(gtk_builder_new());
    g_autoptr(GError) error = nullptr;
    EXPECT_TRUE(gtk_builder_add_from_string(layout.get(), text, -1, &error))
        << (error ? error->message : "");
    return layout;
  }
};

TEST_F(LayoutTest, TheAppsLayoutsHaveEveryOutlet) {
  struct Layout {
    const char* resource;
    const std::vector<Outlet>& outlets;
  };
  for (const Layout& layout :
       {Layout{BuilderStoryboard::kWindowLayout, BuilderStoryboard::windowOutlets()},
        Layout{BuilderStoryboard::kHomeLayout, BuilderStoryboard::homeOutlets()},
        Layout{BuilderStoryboard::kArticleLayout, BuilderStoryboard::articleOutlets()}}) {
    auto builder = glib::GObjectPtr<GtkBuilder>(gtk_builder_new_from_resource(layout.resource));
    EXPECT_EQ(BuilderStoryboard::missingOutlets(builder.get(), layout.outlets),
              std::vector<std::string>{})
        << layout.resource;
  }
}

TEST_F(LayoutTest, AMissingOutletIsNamed) {
  auto layout = fromText(
      "<interface><object class='GtkOverlay' id='view'>"
      "<child><object class='GtkBox' id='wv'/></child></object></interface>");
  EXPECT_EQ(BuilderStoryboard::missingOutlets(layout.get(), BuilderStoryboard::homeOutlets()),
            (std::vector<std::string>{"failedSlot", "wvm"}));
}

TEST_F(LayoutTest, AnOutletOfTheWrongKindCountsAsMissing) {
  auto layout = fromText(
      "<interface><object class='GtkBox' id='view'>"
      "<child><object class='GtkLabel' id='wv'/></child>"
      "<child><object class='GtkBox' id='wvm'/></child>"
      "<child><object class='GtkBox' id='toolbar'/></child></object></interface>");
  EXPECT_EQ(BuilderStoryboard::missingOutlets(layout.get(), BuilderStoryboard::articleOutlets()),
            (std::vector<std::string>{"wv", "failedSlot", "toolbar", "webbackButton",
                                      "webforwardButton", "shareButton"}));
}

}  // namespace
}  // namespace platform::gtk
