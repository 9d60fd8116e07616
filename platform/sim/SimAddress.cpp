#include "platform/sim/SimAddress.h"

#include <boost/url/parse.hpp>

#include "platform/AsciiLower.h"

namespace platform::sim {

std::string originOf(std::string_view address) {
  auto parsed = boost::urls::parse_uri(address);
  if (!parsed || !parsed->has_authority() || parsed->encoded_host().empty()) {
    return {};
  }
  std::string origin = asciiLower(parsed->scheme()) + "://" + asciiLower(parsed->encoded_host());
  if (parsed->has_port()) {
    origin += ":" + std::string(parsed->port());
  }
  return origin;
}

}  // namespace platform::sim
