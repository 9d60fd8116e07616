#include "screens/Shared.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "fjordpost/Settings.h"
#include "platform/Reachability.h"

namespace fjordpost {
namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Canonical composition, so that a precomposed letter and the same letter
// with a combining mark compare equal. Text that is not UTF-8 is compared as
// it stands.
std::string canonical(std::string_view text) {
  utf8proc_uint8_t* normalised = nullptr;
  utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                   static_cast<utf8proc_ssize_t>(text.size()), &normalised,
                   static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  if (length < 0) {
    return std::string(text);
  }
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(normalised, &std::free);
  return std::string(reinterpret_cast<const char*>(normalised), static_cast<std::size_t>(length));
}

// The domain itself, or a name under it: the letters before the domain end
// at a label boundary. Both in their comparable form.
bool isDomainOrUnder(std::string_view host, std::string_view domain) {
  if (!host.ends_with(domain)) {
    return false;
  }
  return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

}  // namespace

const std::vector<std::string>& Shared::siteDomains() {
  // A function-local static is initialised once, also when first calls race.
  static const std::vector<std::string> domains(settings::siteDomains.begin(),
                                                settings::siteDomains.end());
  return domains;
}

std::optional<std::string> Shared::comparableHost(std::string_view host) {
  // One dot at the end names the root, and the same host without it.
  if (host.ends_with('.')) {
    host.remove_suffix(1);
  }
  if (host.empty() || host.front() == '.' || host.back() == '.' ||
      host.find("..") != std::string_view::npos) {
    return std::nullopt;  // an empty label: no host name
  }
  std::string comparable = isAscii(host) ? std::string(host) : canonical(host);
  // Host names compare without regard to ASCII case, as DNS compares them;
  // letters outside ASCII reach a resolver in their ASCII form, where the
  // conversion has already settled their case.
  std::transform(comparable.begin(), comparable.end(), comparable.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return comparable;
}

bool Shared::hostIsInDomain(std::string_view host, std::string_view domain) {
  const auto comparableHost = Shared::comparableHost(host);
  const auto comparableDomain = Shared::comparableHost(domain);
  return comparableHost && comparableDomain && isDomainOrUnder(*comparableHost, *comparableDomain);
}

namespace {

// Tests one host against several domains, bringing the host to its
// comparable form once.
class HostMatcher {
 public:
  explicit HostMatcher(std::string_view host) : host_(Shared::comparableHost(host)) {}

  bool isInDomain(std::string_view domain) const {
    if (!host_) {
      return false;
    }
    // The table's domains are written in their comparable form already.
    if (isAlreadyComparable(domain)) {
      return isDomainOrUnder(*host_, domain);
    }
    const auto comparableDomain = Shared::comparableHost(domain);
    return comparableDomain && isDomainOrUnder(*host_, *comparableDomain);
  }

 private:
  static bool isAlreadyComparable(std::string_view domain) {
    return !domain.empty() && domain.front() != '.' && domain.back() != '.' &&
           domain.find("..") == std::string_view::npos &&
           std::all_of(domain.begin(), domain.end(), [](char c) {
             return static_cast<unsigned char>(c) < 0x80 && !(c >= 'A' && c <= 'Z');
           });
  }

  std::optional<std::string> host_;
};

}  // namespace

bool Shared::isSiteHost(std::string_view host) {
  const HostMatcher matcher(host);
  const auto& domains = siteDomains();
  return std::any_of(domains.begin(), domains.end(),
                     [&matcher](const std::string& domain) { return matcher.isInDomain(domain); });
}

bool Shared::isMainSiteHost(std::optional<std::string_view> host) {
  if (!host) {
    return false;
  }
  const HostMatcher matcher(*host);
  if (matcher.isInDomain(settings::mainSiteDomains[0])) {
    return true;
  }
  return matcher.isInDomain(settings::mainSiteDomains[1]);
}

bool Shared::isConnectedToNetwork(platform::Reachability& reachability) {
  // The zero address stands for any route out of the device.
  platform::SocketAddress zeroAddress{};
  zeroAddress[0] = 16;  // length
  zeroAddress[1] = 2;   // IPv4
  auto reference = reachability.createWithAddress(zeroAddress);
  if (!reference) {
    return false;
  }
  auto flags = reference->flags();
  if (!flags) {
    return false;
  }
  return (*flags & platform::ReachabilityFlagReachable) != 0 &&
         (*flags & platform::ReachabilityFlagConnectionRequired) == 0;
}

}  // namespace fjordpost
