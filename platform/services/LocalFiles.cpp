#include "platform/services/LocalFiles.h"

#include <glib.h>

#include "platform/LocalFile.h"

namespace platform::services {

std::filesystem::path defaultDataFolder() {
  return std::filesystem::path(g_get_user_data_dir()) / "fjordpost";
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path, std::size_t maxBytes) {
  return readRegularFile(path, maxBytes).contents;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         FileAccess /*access*/) {
  return writeOwnerOnlyFile(path, contents);
}

}  // namespace platform::services
