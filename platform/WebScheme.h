#pragma once

#include "platform/Url.h"

namespace platform {

// Whether a web view shows the address itself: http and https, the
// engine's own about:, data: and blob:, compared without regard to case,
// and an address with no scheme, so that it follows the usual rules. The
// screens' policies hand every other scheme (mailto:, tel:, file: ...) to
// the system's handler, and an allowed navigation to one loads nothing on
// either platform.
bool isWebScheme(const Url& url);

}  // namespace platform
