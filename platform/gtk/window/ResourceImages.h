#pragma once

#include <string>

#include "platform/Images.h"

namespace platform::gtk {

// The app's images, drawn at build time and compiled into its resources.
class ResourceImages final : public Images {
 public:
  std::optional<Image> imageNamed(std::string_view name) override;

  static std::string resourcePath(std::string_view name);
};

}  // namespace platform::gtk
