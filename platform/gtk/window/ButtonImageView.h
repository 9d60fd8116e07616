#pragma once

#include <functional>
#include <optional>

#include "platform/ImageView.h"

namespace platform::gtk {

// The image view inside a button: what it holds is what the button shows,
// ahead of the button's image for its state.
class ButtonImageView final : public ImageView {
 public:
  explicit ButtonImageView(std::function<void()> changed) : changed_(std::move(changed)) {}

  void setImage(std::optional<Image> image) override {
    image_ = std::move(image);
    changed_();
  }
  std::optional<Image> image() const override { return image_; }

 private:
  std::function<void()> changed_;
  std::optional<Image> image_;
};

}  // namespace platform::gtk
