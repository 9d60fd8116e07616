#include "platform/sim/SimImages.h"

namespace platform::sim {

SimImages::SimImages()
    : names_{"fp.png",
             "menu_white.png",
             "navBarHomeBg.png",
             "back_thin_red.png",
             "back_thin_grey.png",
             "forward_thin_red.png",
             "forward_thin_grey.png"} {}

std::optional<Image> SimImages::imageNamed(std::string_view name) {
  if (names_.find(name) == names_.end()) {
    return std::nullopt;
  }
  return Image{std::string(name)};
}

}  // namespace platform::sim
