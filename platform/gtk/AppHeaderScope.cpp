#include "platform/gtk/AppHeaderScope.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "fjordpost/Settings.h"

namespace platform::gtk {
namespace {

std::string normalHost(std::string_view host) {
  std::string out(host);
  if (!out.empty() && out.back() == '.') {
    out.pop_back();
  }
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool isUnder(const std::string& host, std::string_view domain) {
  const std::string wanted = normalHost(domain);
  if (wanted.empty()) {
    return false;
  }
  return host == wanted || (host.size() > wanted.size() && host.ends_with(wanted) &&
                            host[host.size() - wanted.size() - 1] == '.');
}

}  // namespace

bool keepsAppHeader(std::string_view appHost, std::string_view host) {
  const std::string target = normalHost(host);
  if (target.empty()) {
    return false;
  }
  if (target == normalHost(appHost)) {
    return true;
  }
  return std::any_of(fjordpost::settings::siteDomains.begin(),
                     fjordpost::settings::siteDomains.end(),
                     [&](std::string_view domain) { return isUnder(target, domain); });
}

}  // namespace platform::gtk
