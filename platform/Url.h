#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace platform {

// An address, parsed once from its text. The text is kept exactly as given;
// the parts are read from it the way a web view's URL type reports them.
class Url {
 public:
  // No address when the text is not a valid URI or relative reference.
  static std::optional<Url> fromString(std::string_view text);
  // An address as a person or another program wrote it down ("blåbær", a
  // space), read the way a browser reads it: written as writtenAddressText
  // gives it, then parsed as fromString does. None when the host has no
  // ASCII form.
  static std::optional<Url> fromWrittenText(std::string_view text);

  // The text exactly as it was given.
  const std::string& absoluteString() const { return text_; }

  // Absent for relative references.
  const std::optional<std::string>& scheme() const { return scheme_; }

  // Absent when the address has no authority ("mailto:", "tel:", "data:");
  // present, and possibly empty, otherwise ("file:///x" has an empty host).
  // Percent-decoded, case kept, no brackets around IPv6 literals, no port.
  const std::optional<std::string>& host() const { return host_; }

  // Empty when the address has none, "/" for the root; never holds the
  // query or the fragment. Percent-decoded.
  const std::string& path() const { return path_; }

  // True for "http" and "https", compared without regard to case.
  bool isHttpOrHttps() const;

  // True when the authority names a user (and perhaps a password) before an
  // "@", even an empty one: "https://www.fjordpost.no@127.0.0.1/" is a page
  // on 127.0.0.1 that reads as the paper's to a person.
  bool hasUserInfo() const { return hasUserInfo_; }

  bool operator==(const Url& other) const { return text_ == other.text_; }

 private:
  Url() = default;

  std::string text_;
  std::optional<std::string> scheme_;
  std::optional<std::string> host_;
  std::string path_;
  bool hasUserInfo_ = false;
};

// The text with each byte outside ASCII and each space written as a
// percent-escape with capital hex digits: the letters æ, ø and å become their
// UTF-8 bytes ("bl%C3%A5b%C3%A6r"), a space "%20". Everything else, "%"
// included, stays as it is, so text already escaped comes back unchanged and
// text that is no address stays none.
std::string withEscapedNonAsciiAndSpaces(std::string_view text);

// A written-down address as a browser writes it before it asks for it: a
// host with letters outside ASCII (as they stand, or as UTF-8
// percent-escapes) in its ASCII form, by IDNA's UTS #46 processing
// ("blåbær.fjordpost.no" is "xn--blbr-roah.fjordpost.no"), and every other
// byte outside ASCII and every space escaped as withEscapedNonAsciiAndSpaces
// escapes them, the path's and the query's included. An ASCII host, and
// text that is no address, are left as they stand. The failure, one line
// that holds none of the text, when the host has no ASCII form (a letter
// IDNA does not allow, bytes that are not UTF-8, a label too long).
Result<std::string> writtenAddressText(std::string_view text);

}  // namespace platform
