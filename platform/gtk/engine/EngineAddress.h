#pragma once

#include <string>

namespace platform::gtk {

// Whether the engine's address is the app's text as an engine commits it
// (platform::isSameAddress), or a plain-http page of the paper's as the
// https one the engine was handed.
bool sameAddress(const std::string& appText, const char* engineUri);

}  // namespace platform::gtk
