#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform::gtk {

// Whether a response the engine has to decide is a file to save rather than
// a page to show: one the engine cannot show, or one its server marks as an
// attachment.
bool isDownloadResponse(bool mimeTypeShown, const char* contentDisposition);

enum class DownloadStart {
  Start,
  // A frame inside the page asked for it: an ad cannot plant a file.
  NotMainFrame,
  // No reader's tap led to it: a script or a timer navigated.
  NoTap,
  // The server says it is larger than the app saves.
  TooLarge,
};

struct DownloadAsk {
  bool mainFrame = false;
  bool fromReadersTap = false;
  // What the server announced, when it did.
  std::optional<std::uint64_t> contentLength;
  std::uint64_t limit = 0;
};

DownloadStart decideDownload(const DownloadAsk& ask);

// Where a download goes: a fresh name in the download folder, made from the
// server's suggestion with every folder part taken away. None when the
// desktop names no download folder, when that folder is the home folder
// itself (what a desktop writes when the user turned it off), or when it
// does not exist. An existing file is never chosen: "name (2).ext" and on.
std::optional<std::filesystem::path> downloadDestination(
    const std::optional<std::filesystem::path>& folder, const std::filesystem::path& home,
    const std::string& suggested, const std::function<bool(const std::filesystem::path&)>& exists);

}  // namespace platform::gtk
