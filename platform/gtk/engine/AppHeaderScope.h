#pragma once

#include <string_view>

#include "platform/AppNames.h"

namespace platform::gtk {

// Whether a request that carries the app's header may keep it on its way to
// a host: the host the app built the request for, or one of the family's
// sites (the host itself or a name under it, never one that merely ends in
// the same letters). Hosts compare as the core compares them
// (fjordpost::Shared::comparableHost): without regard to ASCII case and a
// trailing dot; a name with an empty label keeps nothing.
bool keepsAppHeader(std::string_view appHost, std::string_view host);

}  // namespace platform::gtk
