#include "platform/gtk/demo/DemoHeavyPages.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "fjordpost/Settings.h"

namespace platform::gtk {
namespace {

namespace fs = std::filesystem;

// A day, as a newspaper's versioned assets are cached for at least.
constexpr int kAssetCacheSeconds = 86400;
// Bounds the folder's files, which the build writes but anyone could edit.
constexpr std::uintmax_t kLargestFile = 4 << 20;

std::optional<std::string> readFile(const fs::path& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) > kLargestFile) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? std::optional<std::string>(text.str()) : std::nullopt;
}

std::string contentType(const fs::path& path) {
  const std::string extension = path.extension().string();
  if (extension == ".jpg") {
    return "image/jpeg";
  }
  if (extension == ".css") {
    return "text/css";
  }
  if (extension == ".js") {
    return "text/javascript";
  }
  return "text/html; charset=utf-8";
}

bool isMainHost(const std::string& host) {
  for (std::string_view domain : fjordpost::settings::mainSiteDomains) {
    if (host == domain || host == "www." + std::string(domain)) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::shared_ptr<const DemoHeavyPages> DemoHeavyPages::load(const fs::path& folder) {
  auto pages = std::make_shared<DemoHeavyPages>();
  for (const char* sub : {"pages", "static", "bilder"}) {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder / sub, error)) {
      auto body = readFile(entry.path());
      if (!body) {
        continue;
      }
      std::string name = entry.path().filename().string();
      if (std::string_view(sub) == "pages") {
        // A page's file is its address path with '/' written as '_'.
        for (char& c : name) {
          c = c == '_' ? '/' : c;
        }
        pages->files_[name] = {contentType(entry.path()), std::move(*body), 0};
      } else {
        pages->files_["/" + std::string(sub) + "/" + name] = {contentType(entry.path()),
                                                              std::move(*body), kAssetCacheSeconds};
      }
    }
  }
  if (pages->files_.find("/") == pages->files_.end()) {
    return nullptr;
  }
  return pages;
}

std::optional<DemoResponse> DemoHeavyPages::respond(const DemoRequest& request) const {
  if (!isMainHost(request.host)) {
    return std::nullopt;
  }
  DemoResponse response;
  if (request.path == kBeaconPath) {
    response.status = 204;
    response.contentType = "text/plain";
    return response;
  }
  auto found = files_.find(request.path);
  if (found == files_.end()) {
    return std::nullopt;
  }
  response.contentType = found->second.contentType;
  response.body = found->second.body;
  response.cacheSeconds = found->second.cacheSeconds;
  return response;
}

}  // namespace platform::gtk
