#pragma once

#include <string>

namespace platform {

// An image resource of the app, known by its file name ("fp.png").
struct Image {
  std::string name;
  bool operator==(const Image&) const = default;
};

}  // namespace platform
