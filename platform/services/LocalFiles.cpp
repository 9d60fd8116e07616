#include "platform/services/LocalFiles.h"

#include <glib.h>
#include <glib/gstdio.h>

namespace platform::services {

std::filesystem::path defaultDataFolder() {
  return std::filesystem::path(g_get_user_data_dir()) / "fjordpost";
}

std::optional<std::string> readSmallFile(const std::filesystem::path& path) {
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(path.c_str(), &contents, &length, nullptr)) {
    return std::nullopt;
  }
  std::string text(contents, length);
  g_free(contents);
  return text;
}

bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         FileAccess access) {
  if (path.has_parent_path() && g_mkdir_with_parents(path.parent_path().c_str(), 0700) != 0) {
    return false;
  }
  const int mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
  return g_file_set_contents_full(path.c_str(), contents.data(),
                                  static_cast<gssize>(contents.size()),
                                  G_FILE_SET_CONTENTS_CONSISTENT, mode, nullptr);
}

}  // namespace platform::services
