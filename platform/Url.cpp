#include "platform/Url.h"

#include <idn2.h>
#include <boost/url/parse.hpp>
#include <boost/url/url.hpp>

#include <algorithm>
#include <cctype>
#include <memory>

#include "platform/AsciiLower.h"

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
  Result<std::string> written = writtenAddressText(text);
  if (!written) {
    return std::nullopt;
  }
  return fromString(written.value());
}

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What a host name of an address may hold (RFC 3986's reg-name, less the
// escapes): UTS #46 maps some letters to ASCII that no host may hold
// ("＃" to "#"), and such a result names no host.
bool isHostText(std::string_view host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("-._~!$&'()*+,;=").find(c) != std::string_view::npos;
  });
}

Failure noAsciiForm(std::string_view why) {
  return Failure{"the address's host has no ASCII form: " + std::string(why)};
}

}  // namespace

Result<std::string> writtenAddressText(std::string_view text) {
  std::string escaped = withEscapedNonAsciiAndSpaces(text);
  auto parsed = boost::urls::parse_uri_reference(escaped);
  if (!parsed || !parsed->has_authority() || parsed->host_type() != boost::urls::host_type::name) {
    return escaped;
  }
  // The host as it reads once its escapes are undone.
  const std::string host = parsed->host();
  if (isAscii(host)) {
    return escaped;
  }
  if (host.find('\0') != std::string::npos) {
    return noAsciiForm("it holds a null byte");
  }
  char* converted = nullptr;
  // Nontransitional processing, as browsers do today: "ß" stays a letter of
  // its own rather than becoming "ss".
  const int status =
      idn2_to_ascii_8z(host.c_str(), &converted, IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL);
  std::unique_ptr<char, decltype(&idn2_free)> owner(converted, &idn2_free);
  if (status != IDN2_OK) {
    return noAsciiForm(idn2_strerror(status));
  }
  const std::string_view ascii(converted);
  if (!isHostText(ascii)) {
    return noAsciiForm("its ASCII form holds a character no host may hold");
  }
  boost::urls::url url(*parsed);
  url.set_encoded_host(ascii);
  return std::string(url.buffer());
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
  const std::string lower = asciiLower(*scheme_);
  return lower == "http" || lower == "https";
}

}  // namespace platform
