#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/Button.h"
#include "platform/sim/SimControlTargets.h"
#include "platform/sim/SimImageView.h"
#include "platform/trace/ScreenLines.h"

namespace platform::sim {

class SimWorld;

// What a button is in the layout; the ones made in code are plain.
enum class ButtonRole { Plain, Back, Forward, Share };

class SimButton : public Button {
 public:
  // A button of that screen (registered so that the driver finds it), or of
  // no screen.
  SimButton(SimWorld& world, std::optional<int> screen, ButtonRole role = ButtonRole::Plain,
            std::optional<Image> imageViewImage = std::nullopt);
  ~SimButton() override;
  SimButton(const SimButton&) = delete;
  SimButton& operator=(const SimButton&) = delete;

  // Control
  void addTarget(ActionTarget& target, Action action, ControlEvent event) override;
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool isEnabled() const override { return enabled_; }

  // Button
  void setFrame(Rect frame) override { frame_ = frame; }
  Rect frame() const override { return frame_; }
  void setTitle(std::string title, ControlState state) override;
  std::optional<std::string> title(ControlState state) const override;
  void setTitleFontSize(double size) override { fontSize_ = size; }
  void setImage(std::optional<Image> image, ControlState state) override;
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) override {
    alignment_ = alignment;
  }
  void setContentMode(ContentMode mode) override { contentMode_ = mode; }
  void setContentEdgeInsets(EdgeInsets insets) override { contentInsets_ = insets; }
  void setImageEdgeInsets(EdgeInsets insets) override { imageInsets_ = insets; }
  ImageView* imageView() override { return &imageView_; }

  // The driver: a reader's tap, which a disabled button ignores. False when
  // the button is disabled.
  bool tap();

  ButtonRole role() const { return role_; }
  std::optional<int> screen() const { return screen_; }
  std::optional<std::string> imageName() const;
  std::optional<std::string> imageViewImageName() const;
  // What the button is in the header (the burger, the menu button, the logo
  // or another button), and the trace's word for it.
  trace::BarItemKind kind() const;
  std::string describe() const;

 private:
  void imageViewImageSet();

  SimWorld& world_;
  std::optional<int> screen_;
  ButtonRole role_;
  SimControlTargets targets_;
  bool enabled_ = true;
  Rect frame_;
  std::map<ControlState, std::string> titles_;
  std::map<ControlState, Image> images_;
  double fontSize_ = 0;
  ContentHorizontalAlignment alignment_ = ContentHorizontalAlignment::Center;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  EdgeInsets contentInsets_;
  EdgeInsets imageInsets_;
  SimImageView imageView_;
};

}  // namespace platform::sim
