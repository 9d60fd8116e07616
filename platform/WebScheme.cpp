#include "platform/WebScheme.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

bool isWebScheme(const Url& url) {
  if (url.isHttpOrHttps() || !url.scheme()) {
    return true;
  }
  std::string scheme = *url.scheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "about" || scheme == "data" || scheme == "blob";
}

}  // namespace platform
