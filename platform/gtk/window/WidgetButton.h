#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Button.h"
#include "platform/Lifetime.h"
#include "platform/glib/GObjectPtr.h"
#include "platform/gtk/window/ButtonImageView.h"
#include "platform/trace/ScreenLines.h"

namespace platform::gtk {

// A GtkButton behind the app's button: a title, an image, or both; a click
// is the touch-up-inside event.
class WidgetButton final : public Button {
 public:
  // Wraps a button of the layout, or makes a new one.
  explicit WidgetButton(GtkButton* existing = nullptr);
  ~WidgetButton() override;
  WidgetButton(const WidgetButton&) = delete;
  WidgetButton& operator=(const WidgetButton&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(button_.get()); }
  // What the button is in the header (the logo, the burger, the menu
  // button or another button), and the trace's word for it.
  trace::BarItemKind kind() const;
  std::string traceWord() const;
  // What the button shows now, for the trace.
  std::optional<Image> shownImage() const;
  // For a hook that names the button and may outlive it.
  Lifetime::Watch watch() const { return lifetime_.watch(); }
  // Run each time the app sets the image of the button's image view, once
  // the button shows it.
  void setImageViewHook(std::function<void()> hook) { imageViewHook_ = std::move(hook); }

  void addTarget(ActionTarget& target, Action action, ControlEvent event) override;
  void setEnabled(bool enabled) override;
  bool isEnabled() const override;

  void setFrame(Rect frame) override;
  Rect frame() const override { return frame_; }
  void setTitle(std::string title, ControlState state) override;
  std::optional<std::string> title(ControlState state) const override;
  void setTitleFontSize(double size) override;
  void setImage(std::optional<Image> image, ControlState state) override;
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) override;
  void setContentMode(ContentMode) override {}
  void setContentEdgeInsets(EdgeInsets) override {}
  void setImageEdgeInsets(EdgeInsets) override {}
  ImageView* imageView() override { return &imageView_; }

 private:
  void refresh();
  static void onClicked(GtkButton*, gpointer self);

  glib::GObjectPtr<GtkButton> button_;
  bool fromLayout_ = false;
  GtkWidget* box_ = nullptr;
  GtkWidget* picture_ = nullptr;
  GtkWidget* label_ = nullptr;
  Rect frame_;
  std::optional<std::string> title_;
  std::optional<Image> image_;
  ButtonImageView imageView_;
  std::function<void()> imageViewHook_;
  std::vector<std::pair<ActionTarget*, Action>> targets_;
  Lifetime lifetime_;
};

}  // namespace platform::gtk
