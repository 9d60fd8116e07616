#include "platform/Url.h"

#include <boost/url/parse.hpp>

#include <algorithm>
#include <cctype>

namespace platform {

std::optional<Url> Url::fromString(std::string_view text) {
  auto parsed = boost::urls::parse_uri_reference(text);
  if (!parsed) {
    return std::nullopt;
  }
  const boost::urls::url_view& view = *parsed;
  Url url;
  url.text_ = std::string(text);
  if (view.has_scheme()) {
    url.scheme_ = std::string(view.scheme());
  }
  if (view.has_authority()) {
    url.host_ = std::string(view.host_address());
    url.hasUserInfo_ = view.has_userinfo();
  }
  url.path_ = std::string(view.path());
  return url;
}

std::optional<Url> Url::fromWrittenText(std::string_view text) {
  return fromString(withEscapedNonAsciiAndSpaces(text));
}

std::string withEscapedNonAsciiAndSpaces(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || byte == ' ') {
      out += '%';
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

bool Url::isHttpOrHttps() const {
  if (!scheme_) {
    return false;
  }
  std::string lower = *scheme_;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == "http" || lower == "https";
}

}  // namespace platform
