#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::services {

// The folder where the clients keep what must last across launches (client
// identifier, device token, installation): $XDG_DATA_HOME/fjordpost.
std::filesystem::path defaultDataFolder();

// The whole file, or nothing when it cannot be read, is not a regular file
// (a FIFO is never waited on) or holds more than maxBytes.
std::optional<std::string> readSmallFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = 64 * 1024);

// Kept for the callers' words; every file is written owner-only either way:
// each of them holds an identifier or a token of this installation.
enum class FileAccess {
  Shared,
  OwnerOnly,
};

// Creates the parent folders (0700), then replaces the file (0600) in one
// step so a crash leaves either the old or the new contents. These files
// are a few hundred bytes, so the write is done on the calling thread.
// False on failure.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         FileAccess access);

}  // namespace platform::services
