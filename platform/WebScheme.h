#pragma once

#include "platform/Url.h"

namespace platform {

// Whether a web view shows the address itself: http and https, the
// engine's own about:, data: and blob:, and an address with no scheme. An
// allowed navigation to anything else (mailto:, tel:, a scheme of another
// program's) loads nothing on either platform; only the screen's own
// answer hands such an address to the system.
bool isWebScheme(const Url& url);

}  // namespace platform
