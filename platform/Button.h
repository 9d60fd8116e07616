#pragma once

#include <optional>
#include <string>

#include "platform/Control.h"
#include "platform/Geometry.h"
#include "platform/Image.h"

namespace platform {

class ImageView;

enum class ButtonType : int {
  Custom = 0,
};

enum class ContentHorizontalAlignment : int {
  Center = 0,
  Left = 1,
  Right = 2,
  Fill = 3,
};

enum class ContentMode : int {
  ScaleToFill = 0,
  Center = 4,
  Left = 7,
};

class Button : public Control {
 public:
  virtual void setFrame(Rect frame) = 0;
  virtual Rect frame() const = 0;
  virtual void setTitle(std::string title, ControlState state) = 0;
  virtual std::optional<std::string> title(ControlState state) const = 0;
  // The system font at this size, in points.
  virtual void setTitleFontSize(double size) = 0;
  virtual void setImage(std::optional<Image> image, ControlState state) = 0;
  virtual void setContentHorizontalAlignment(ContentHorizontalAlignment alignment) = 0;
  virtual void setContentMode(ContentMode mode) = 0;
  virtual void setContentEdgeInsets(EdgeInsets insets) = 0;
  virtual void setImageEdgeInsets(EdgeInsets insets) = 0;
  // Absent when the button has no image view.
  virtual ImageView* imageView() = 0;
};

}  // namespace platform
