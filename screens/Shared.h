#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Reachability;
}

namespace fjordpost {

// The newspaper's family of sites and the device's connectivity. No state
// beyond the domain table, which is built once and never changes.
class Shared {
 public:
  Shared() = delete;

  // The eight domain suffixes of the family, in the order they are tried.
  // Built on first use, safely from any thread.
  static const std::vector<std::string>& siteDomains();

  // True when the host is one of the family's domains or a subdomain of one
  // (it ends with "." and the domain): letters glued in front of a domain
  // ("xfjordpost.no") make another name, which anyone may own. Hosts compare
  // as comparableHost gives them: "WWW.FJORDPOST.NO" and "www.fjordpost.no."
  // are the main site; a name with an empty label is no family host. This is
  // the one rule for "one of the family's sites", in the core and the shell.
  static bool isSiteHost(std::string_view host);
  // True when the host is the main site's full or short domain, or a
  // subdomain of either.
  static bool isMainSiteHost(std::optional<std::string_view> host);
  // True when the zero IPv4 address is reachable without first bringing a
  // connection up. A failed query counts as offline.
  static bool isConnectedToNetwork(platform::Reachability& reachability);

  // The test the host tests share: the host equals the domain, or ends with
  // "." followed by it, both in their comparable form.
  static bool hostIsInDomain(std::string_view host, std::string_view domain);

  // The form in which two host names that name the same host are equal: one
  // trailing dot dropped, ASCII letters in lower case, canonically
  // equivalent Unicode spellings composed alike (text that is not UTF-8 is
  // taken as it stands). Absent for a name that has an empty label (empty,
  // ".", "fjordpost.no..", "www..fp.no", ".fp.no"), which names no host.
  static std::optional<std::string> comparableHost(std::string_view host);
};

}  // namespace fjordpost
