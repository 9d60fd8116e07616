#include "platform/sim/SimAddress.h"

#include <boost/url/parse.hpp>

#include <algorithm>
#include <cctype>

namespace platform::sim {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

std::string committedAddress(std::string_view address) {
  auto parsed = boost::urls::parse_uri(address);
  if (!parsed) {
    return std::string(address);
  }
  const boost::urls::url_view& url = *parsed;
  const std::string scheme = lower(url.scheme());
  std::string out = scheme + ":";
  if (url.has_authority()) {
    out += "//";
    if (url.has_userinfo()) {
      out += std::string(url.encoded_userinfo()) + "@";
    }
    out += lower(url.encoded_host_and_port());
  }
  std::string path(url.encoded_path());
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

std::string originOf(std::string_view address) {
  auto parsed = boost::urls::parse_uri(address);
  if (!parsed || !parsed->has_authority() || parsed->encoded_host().empty()) {
    return {};
  }
  std::string origin = lower(parsed->scheme()) + "://" + lower(parsed->encoded_host());
  if (parsed->has_port()) {
    origin += ":" + std::string(parsed->port());
  }
  return origin;
}

}  // namespace platform::sim
