#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

// The folder where the clients keep what must last across launches (client
// identifier, device token, installation): $XDG_DATA_HOME/fjordpost.
std::filesystem::path defaultDataFolder();

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readSmallFile(const std::filesystem::path& path);

enum class FileAccess {
  // Readable by others, as the desktop's defaults allow.
  Shared,
  // Only the owner may read it: the file holds a device token.
  OwnerOnly,
};

// Creates the parent folders, then replaces the file in one step so a crash
// leaves either the old or the new contents. These files are a few hundred
// bytes, so the write is done on the calling thread. False on failure.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         FileAccess access);

}  // namespace platform::services
