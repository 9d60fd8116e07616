#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/gtk/demo/DemoPages.h"

namespace platform::gtk {

// The main site's pages of a newspaper's weight, for the benchmark: the
// front page and articles with their pictures, style sheet and script, read
// from a folder the build writes (the benchmark's heavy site generator).
// The menu page, the sister sites and every other address stay the light
// demo's. The pictures, style sheet and script may be cached, as a
// newspaper's are; the pages may not. The pages' script reports each load
// event to kBeaconPath, which is answered with no content.
class DemoHeavyPages {
 public:
  static constexpr char kBeaconPath[] = "/_fp/lastet";

  // Nothing when the folder holds no front page.
  static std::shared_ptr<const DemoHeavyPages> load(const std::filesystem::path& folder);

  // The answer for the request, when the heavy site has one.
  std::optional<DemoResponse> respond(const DemoRequest& request) const;

 private:
  struct File {
    std::string contentType;
    std::string body;
    int cacheSeconds;
  };
  std::map<std::string, File> files_;  // by address path
};

}  // namespace platform::gtk
