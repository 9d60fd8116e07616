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
