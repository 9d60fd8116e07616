#include "platform/CommittedAddress.h"

#include <boost/url/parse.hpp>

#include "platform/AsciiLower.h"

namespace platform {
namespace {

// Drops the last segment written so far, and the "/" before it.
void dropLastSegment(std::string& out) {
  const auto slash = out.rfind('/');
  out.erase(slash == std::string::npos ? 0 : slash);
}

// The path with its "." and ".." segments resolved the way a relative
// address is resolved against a page ("/a/./b/../c" is "/a/c").
std::string withoutDotSegments(std::string_view path) {
  std::string in(path);
  std::string out;
  while (!in.empty()) {
    if (in.starts_with("../")) {
      in.erase(0, 3);
    } else if (in.starts_with("./") || in.starts_with("/./")) {
      in.erase(0, 2);
    } else if (in == "/.") {
      in = "/";
    } else if (in.starts_with("/../")) {
      in.erase(0, 3);
      dropLastSegment(out);
    } else if (in == "/..") {
      in = "/";
      dropLastSegment(out);
    } else if (in == "." || in == "..") {
      in.clear();
    } else {
      const auto end = in.find('/', 1);
      const auto length = end == std::string::npos ? in.size() : end;
      out += in.substr(0, length);
      in.erase(0, length);
    }
  }
  return out;
}

}  // namespace

std::string committedAddress(std::string_view address) {
  auto parsed = boost::urls::parse_uri(address);
  if (!parsed) {
    return std::string(address);
  }
  const boost::urls::url_view& url = *parsed;
  const std::string scheme = asciiLower(url.scheme());
  std::string out = scheme + ":";
  if (url.has_authority()) {
    out += "//";
    if (url.has_userinfo()) {
      out += std::string(url.encoded_userinfo()) + "@";
    }
    out += asciiLower(url.encoded_host_and_port());
  }
  std::string path(url.encoded_path());
  // A path of its own ("mailto:desk@...") has no segments to resolve.
  if (path.starts_with('/')) {
    path = withoutDotSegments(path);
  }
  if (path.empty() && url.has_authority() && (scheme == "http" || scheme == "https")) {
    path = "/";
  }
  out += path;
  if (url.has_query()) {
    out += "?" + std::string(url.encoded_query());
  }
  if (url.has_fragment()) {
    out += "#" + std::string(url.encoded_fragment());
  }
  return out;
}

bool isSameAddress(std::string_view asked, std::string_view reported) {
  return asked == reported || committedAddress(asked) == reported;
}

}  // namespace platform
