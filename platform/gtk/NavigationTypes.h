#pragma once

#include <webkit/webkit.h>

#include "platform/WebView.h"

namespace platform::gtk {

// The engine's kind of navigation in the app's numbering.
NavigationType navigationTypeFor(WebKitNavigationType type);

}  // namespace platform::gtk
