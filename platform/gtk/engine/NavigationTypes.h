#pragma once

#include <webkit/webkit.h>

#include "platform/WebView.h"

namespace platform::gtk {

enum class Redirect { No, Yes };

// The engine's kind of navigation in the app's numbering. The engine keeps
// the kind of the navigation a server redirect came from (a tapped link
// stays a link); the app's numbering calls every redirect "other".
NavigationType navigationTypeFor(WebKitNavigationType type, Redirect redirect = Redirect::No);

}  // namespace platform::gtk
