#pragma once

#include <functional>
#include <optional>

#include "platform/ImageView.h"

namespace platform::sim {

// The image view inside a simulated button. Its owner hears of each image
// set, which is how the article toolbar's line is written.
class SimImageView : public ImageView {
 public:
  explicit SimImageView(std::optional<Image> image = std::nullopt) : image_(std::move(image)) {}

  void setImage(std::optional<Image> image) override {
    image_ = std::move(image);
    if (onImageSet_) {
      onImageSet_();
    }
  }
  std::optional<Image> image() const override { return image_; }

  void setOnImageSet(std::function<void()> callback) { onImageSet_ = std::move(callback); }

 private:
  std::optional<Image> image_;
  std::function<void()> onImageSet_;
};

}  // namespace platform::sim
