#pragma once

#include <webkit/webkit.h>

#include <cstdint>

#include "platform/WebView.h"

namespace platform::gtk {

enum class Redirect { No, Yes };

// The engine's kind of navigation in the app's numbering. The engine keeps
// the kind of the navigation a server redirect came from (a tapped link
// stays a link); the app's numbering calls every redirect "other".
NavigationType navigationTypeFor(WebKitNavigationType type, Redirect redirect = Redirect::No);

// Whether the engine asks about a navigation in the view, or about a window
// the page asks for.
enum class TargetWindow { Same, New };

// What the engine says of a navigation, for the view's delegate. A page's
// request for a new window is the same as a tapped link to its address, in
// a top-level page of its own. press: the reader's latest press on the view.
NavigationAction navigationActionFor(WebKitNavigationAction* action, TargetWindow window,
                                     std::uint64_t press);

}  // namespace platform::gtk
