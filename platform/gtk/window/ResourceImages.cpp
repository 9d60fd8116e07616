#include "platform/gtk/window/ResourceImages.h"

#include <gio/gio.h>

namespace platform::gtk {

std::string ResourceImages::resourcePath(std::string_view name) {
  return "/no/fp/fjordpost/images/" + std::string(name);
}

std::optional<Image> ResourceImages::imageNamed(std::string_view name) {
  // A name that could climb out of the images folder names nothing.
  if (name.empty() || name.find('/') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string path = resourcePath(name);
  if (!g_resources_get_info(path.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr, nullptr,
                            nullptr)) {
    return std::nullopt;
  }
  return Image{std::string(name)};
}

}  // namespace platform::gtk
