#pragma once

#include <string_view>

namespace platform::gtk {

// The header field by which the newspaper's site recognises the app's own
// requests.
inline constexpr std::string_view kAppHeaderField = "fjordpost_mobile_app";

// Whether a request that carries the app's header may keep it on its way to
// a host: the host the app built the request for, or one of the family's
// sites (the host itself or a name under it, never one that merely ends in
// the same letters). Hosts compare as the core compares them
// (fjordpost::Shared::comparableHost): without regard to ASCII case and a
// trailing dot; a name with an empty label keeps nothing.
bool keepsAppHeader(std::string_view appHost, std::string_view host);

}  // namespace platform::gtk
