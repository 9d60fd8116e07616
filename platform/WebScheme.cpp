#include "platform/WebScheme.h"

#include <string>

#include "platform/AsciiLower.h"

namespace platform {

bool isWebScheme(const Url& url) {
  if (url.isHttpOrHttps() || !url.scheme()) {
    return true;
  }
  const std::string scheme = asciiLower(*url.scheme());
  return scheme == "about" || scheme == "data" || scheme == "blob";
}

}  // namespace platform
