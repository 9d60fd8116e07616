#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "platform/View.h"
#include "platform/glib/GObjectPtr.h"

namespace platform::gtk {

class EngineWebView;
class WidgetButton;

// A plain view: a scene's root from the layout, or a container made in
// code. A scene's root knows its screen number and its page web view, which
// the window needs for the trace and for F5.
class SceneView final : public View {
 public:
  // Wraps the layout's root widget.
  explicit SceneView(GtkWidget* root);
  // A container made in code.
  explicit SceneView(Rect frame);
  ~SceneView() override;
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;

  GtkWidget* widget() const { return widget_.get(); }

  Rect bounds() const override;
  void addSubview(std::unique_ptr<Button> button) override;

  void setScene(int number, EngineWebView* page) {
    screen_ = number;
    page_ = page;
  }
  int screen() const { return screen_; }
  EngineWebView* page() const { return page_; }

  // The controls the layout put on this scene, for the demo tour.
  struct Controls {
    EngineWebView* menu = nullptr;
    GtkWidget* back = nullptr;
    GtkWidget* forward = nullptr;
    GtkWidget* share = nullptr;
  };
  void setControls(Controls controls) { controls_ = controls; }
  const Controls& controls() const { return controls_; }
  // The first button inside, for the trace of a custom-view bar item.
  WidgetButton* firstButton() const;

  // The size the window gives a view before it has been laid out.
  static void setFallbackSize(int width, int height);

 private:
  glib::GObjectPtr<GtkWidget> widget_;
  Rect frame_;
  bool made_ = false;
  int screen_ = 0;
  EngineWebView* page_ = nullptr;
  Controls controls_;
  std::vector<std::unique_ptr<Button>> subviews_;
};

}  // namespace platform::gtk
