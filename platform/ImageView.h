#pragma once

#include <optional>

#include "platform/Image.h"

namespace platform {

// The image view inside a button.
class ImageView {
 public:
  virtual ~ImageView() = default;
  virtual void setImage(std::optional<Image> image) = 0;
  virtual std::optional<Image> image() const = 0;
};

}  // namespace platform
