#include "platform/gtk/window/BuilderStoryboard.h"

#include <adwaita.h>

#include <string>

#include "platform/gtk/DesktopApplication.h"
#include "platform/gtk/engine/EngineWebView.h"
#include "platform/gtk/window/ActionBarToolbar.h"
#include "platform/gtk/window/AppWindow.h"
#include "platform/gtk/window/BarItem.h"
#include "platform/gtk/window/HeaderNavigationItem.h"
#include "platform/gtk/window/SceneView.h"
#include "platform/gtk/window/WidgetButton.h"
#include "platform/gtk/window/WidgetToolkit.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {
namespace {

GtkWidget* outlet(GtkBuilder* layout, const char* id) {
  return GTK_WIDGET(gtk_builder_get_object(layout, id));
}

trace::ArrowColour colour(const WidgetButton* button) {
  auto image = button ? button->shownImage() : std::nullopt;
  return image && image->name.find("red") != std::string::npos ? trace::ArrowColour::Red
                                                               : trace::ArrowColour::Grey;
}

}  // namespace

const std::vector<Outlet>& BuilderStoryboard::windowOutlets() {
  static const std::vector<Outlet> outlets = {
      {"window", adw_application_window_get_type},
      {"headerBar", adw_header_bar_get_type},
      {"backButton", gtk_button_get_type},
      {"leftItems", gtk_box_get_type},
      {"titleSlot", gtk_box_get_type},
      {"rightItems", gtk_box_get_type},
      {"screenSlot", gtk_box_get_type},
  };
  return outlets;
}

const std::vector<Outlet>& BuilderStoryboard::homeOutlets() {
  static const std::vector<Outlet> outlets = {{"view", gtk_widget_get_type},
                                              {"wv", gtk_box_get_type},
                                              {"failedSlot", gtk_box_get_type},
                                              {"wvm", gtk_box_get_type}};
  return outlets;
}

const std::vector<Outlet>& BuilderStoryboard::articleOutlets() {
  static const std::vector<Outlet> outlets = {
      {"view", gtk_widget_get_type},
      {"wv", gtk_box_get_type},
      {"failedSlot", gtk_box_get_type},
      {"wvm", gtk_box_get_type},
      {"toolbar", gtk_action_bar_get_type},
      {"webbackButton", gtk_button_get_type},
      {"webforwardButton", gtk_button_get_type},
      {"shareButton", gtk_button_get_type},
  };
  return outlets;
}

std::vector<std::string> BuilderStoryboard::missingOutlets(GtkBuilder* layout,
                                                           const std::vector<Outlet>& outlets) {
  std::vector<std::string> missing;
  for (const Outlet& wanted : outlets) {
    GObject* object = gtk_builder_get_object(layout, wanted.id);
    if (!object || !G_TYPE_CHECK_INSTANCE_TYPE(object, wanted.type())) {
      missing.emplace_back(wanted.id);
    }
  }
  return missing;
}

glib::GObjectPtr<GtkBuilder> BuilderStoryboard::load(const char* resource,
                                                     const std::vector<Outlet>& outlets) {
  auto layout = glib::GObjectPtr<GtkBuilder>(gtk_builder_new());
  g_autoptr(GError) error = nullptr;
  if (!gtk_builder_add_from_resource(layout.get(), resource, &error)) {
    g_error("layout %s cannot be read: %s", resource, error->message);
  }
  std::vector<std::string> missing = missingOutlets(layout.get(), outlets);
  if (!missing.empty()) {
    std::string names;
    for (const std::string& name : missing) {
      names += (names.empty() ? "" : ", ") + name;
    }
    g_error("layout %s lacks the outlet(s) %s", resource, names.c_str());
  }
  return layout;
}

BuilderStoryboard::BuilderStoryboard(ShellContext& context) : context_(context) {
  // Each layout once, now: a broken one stops the app before anything runs.
  load(kWindowLayout, windowOutlets());
  load(kHomeLayout, homeOutlets());
  load(kArticleLayout, articleOutlets());
}

std::unique_ptr<Window> BuilderStoryboard::instantiateWindow() {
  auto layout = load(kWindowLayout, windowOutlets());
  return std::make_unique<AppWindow>(layout.get(), context_);
}

SceneViews BuilderStoryboard::instantiateScene(std::string_view identifier) {
  bool article = identifier == "Article";
  if (!article && identifier != "Home") {
    return {};
  }
  int number = ++scenes_;
  context_.trace.line(
      trace::screen(number, article ? trace::ScreenKind::Article : trace::ScreenKind::Home));
  auto layout = article ? load(kArticleLayout, articleOutlets()) : load(kHomeLayout, homeOutlets());
  GtkBuilder* parts = layout.get();

  auto root = std::make_unique<SceneView>(outlet(parts, "view"));
  auto page = std::make_unique<EngineWebView>(WebViewContext{
      context_.engine, context_.trace, context_.application, number, WebViewRole::Page});
  auto menu = std::make_unique<EngineWebView>(WebViewContext{
      context_.engine, context_.trace, context_.application, number, WebViewRole::Menu});
  gtk_box_append(GTK_BOX(outlet(parts, "wv")), page->widget());
  gtk_box_append(GTK_BOX(outlet(parts, "wvm")), menu->widget());
  menu->setVisibilityWidget(outlet(parts, "wvm"));
  page->showFailuresIn(outlet(parts, "failedSlot"));
  root->setScene(number, page.get());
  SceneView::Controls controls;
  controls.menu = menu.get();

  SceneViews views;
  views.navigationItem = std::make_unique<HeaderNavigationItem>(context_.trace, number);
  views.toolkit = std::make_unique<WidgetToolkit>(context_, number);
  if (article) {
    auto back = std::make_unique<WidgetButton>(GTK_BUTTON(outlet(parts, "webbackButton")));
    auto forward = std::make_unique<WidgetButton>(GTK_BUTTON(outlet(parts, "webforwardButton")));
    auto share = std::make_unique<WidgetButton>(GTK_BUTTON(outlet(parts, "shareButton")));
    // Before the first load the history is empty: both arrows grey.
    back->setImage(Image{"back_thin_grey.png"}, ControlState::Normal);
    forward->setImage(Image{"forward_thin_grey.png"}, ControlState::Normal);
    views.shareBarButton = BarItem::withButton(*share);
    views.toolbar = std::make_unique<ActionBarToolbar>(outlet(parts, "toolbar"), root->widget(),
                                                       context_.trace, number);
    // The article sets its toolbar from the page's history (at each load
    // start of either web view, and when the page's load finishes or
    // fails) in one order: back image, forward enabled, forward image. The
    // last of them completes the picture, so the trace shows it then, as
    // the simulated platform does.
    TraceSink& trace = context_.trace;
    WidgetButton* backButton = back.get();
    WidgetButton* forwardButton = forward.get();
    auto traceToolbar = [&trace, number, backButton, forwardButton, backAlive = back->watch(),
                         forwardAlive = forward->watch()] {
      if (!backAlive.alive() || !forwardAlive.alive()) {
        return;
      }
      trace.line(trace::toolbar(number, colour(backButton), forwardButton->isEnabled(),
                                colour(forwardButton)));
    };
    controls.back = back->widget();
    controls.forward = forward->widget();
    controls.share = share->widget();
    forward->setImageViewHook(traceToolbar);
    views.webbackButton = std::move(back);
    views.webforwardButton = std::move(forward);
    views.shareButton = std::move(share);
  }
  root->setControls(controls);
  views.wv = std::move(page);
  views.wvm = std::move(menu);
  views.view = std::move(root);
  return views;
}

}  // namespace platform::gtk
