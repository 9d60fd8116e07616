/*
 * Decides, without calling WebKit, whether a response is a file, whether its download may start
 * and which path it gets. File system checks go through the exists callback the caller hands in,
 * and a suggested name is cut down to one path part before it is joined to the folder.
 */
#include "platform/gtk/engine/DownloadRules.h"

#include <glib.h>

#include <string_view>

namespace platform::gtk {
namespace {

// The last part of a suggested name, without control characters; a name
// that comes to nothing, or only to dots, becomes "nedlasting".
std::string safeFileName(const std::string& suggested) {
  std::string name = suggested;
  // Both separators count: "a/b\c.txt" gives "c.txt", and a name that ends in one gives nothing.
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) {
    name = name.substr(slash + 1);
  }
  std::string clean;
  for (char c : name) {
    // Without the cast, a signed char would make the bytes of letters such as "å" negative, and
    // they would be dropped.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
      clean.push_back(c);
    }
  }
  // Bounded: a file system takes 255 bytes a name, and the number added
  // for a free name needs room.
  if (clean.size() > 200) {
    clean.resize(200);
    // The cut may fall inside a UTF-8 character, so trailing continuation bytes go, then their
    // lead byte. A whole last character goes too: an "å" in bytes 199 and 200 leaves 198.
    while (!clean.empty() && (static_cast<unsigned char>(clean.back()) & 0xC0) == 0x80) {
      clean.pop_back();
    }
    if (!clean.empty() && static_cast<unsigned char>(clean.back()) >= 0xC0) {
      clean.pop_back();
    }
  }
  // ".report.pdf" becomes "report.pdf" and "..." becomes empty. For an empty name the first test
  // already holds, so front() is not reached.
  if (clean.find_first_not_of('.') == std::string::npos || clean.front() == '.') {
    // Hidden files and "." or "..": no.
    clean = clean.find_first_not_of('.') == std::string::npos
                ? std::string()
                : clean.substr(clean.find_first_not_of('.'));
  }
  if (clean.empty() ||
      !g_utf8_validate(clean.c_str(), static_cast<gssize>(clean.size()), nullptr)) {
    return "nedlasting";
  }
  return clean;
}

}  // namespace

bool isDownloadResponse(bool mimeTypeShown, const char* contentDisposition) {
  if (!mimeTypeShown) {
    return true;
  }
  if (!contentDisposition) {
    return false;
  }
  std::string_view value(contentDisposition);
  std::size_t start = value.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    return false;
  }
  value.remove_prefix(start);
  // The word must end there, in either case: "Attachment; filename=x" matches, "attachments" does
  // not.
  return value.size() >= 10 && g_ascii_strncasecmp(value.data(), "attachment", 10) == 0 &&
         (value.size() == 10 || value[10] == ';' || value[10] == ' ' || value[10] == '\t');
}

DownloadStart decideDownload(const DownloadAsk& ask) {
  if (!ask.mainFrame) {
    return DownloadStart::NotMainFrame;
  }
  if (!ask.fromReadersTap) {
    return DownloadStart::NoTap;
  }
  // An unknown length passes. Checked last, so TooLarge is given only for a reader's tap in the
  // main frame.
  if (ask.contentLength && *ask.contentLength > ask.limit) {
    return DownloadStart::TooLarge;
  }
  return DownloadStart::Start;
}

std::optional<std::filesystem::path> downloadDestination(
    const std::optional<std::filesystem::path>& folder, const std::filesystem::path& home,
    const std::string& suggested, const std::function<bool(const std::filesystem::path&)>& exists) {
  if (!folder || folder->empty()) {
    return std::nullopt;
  }
  std::filesystem::path normal = folder->lexically_normal();
  // Only a root such as "/" is its own parent.
  if (normal == home.lexically_normal() || normal.parent_path() == normal || !exists(normal)) {
    return std::nullopt;
  }
  std::filesystem::path name = safeFileName(suggested);
  std::filesystem::path candidate = normal / name;
  const std::string stem = name.stem().string();
  const std::string extension = name.extension().string();
  // A taken "report.pdf" is tried as "report (2).pdf" up to "report (999).pdf", then given up;
  // "a.tar.gz" becomes "a.tar (2).gz".
  for (int n = 2; exists(candidate); ++n) {
    if (n > 999) {
      return std::nullopt;
    }
    candidate = normal / (stem + " (" + std::to_string(n) + ")" + extension);
  }
  return candidate;
}

}  // namespace platform::gtk
