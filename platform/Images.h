#pragma once

#include <optional>
#include <string_view>

#include "platform/Image.h"

namespace platform {

// The app's image resources.
class Images {
 public:
  virtual ~Images() = default;
  // Absent when the app has no resource of that name.
  virtual std::optional<Image> imageNamed(std::string_view name) = 0;
};

}  // namespace platform
