#pragma once

#include <string>
#include <string_view>

#include "platform/UrlRequest.h"
#include "platform/WebView.h"

namespace platform::trace {

// The trace's lines of a screen's web views: what each was asked to load,
// what it asked the screen about, how its loads went, the scripts run in it.
// A view is named by its screen's number and its role ("2 page", "2 menu").

// A web view as the trace names it: the screen's page or menu view, or
// another view on the screen. Each platform has roles of its own.
enum class ViewRole { Page, Menu, Other };

enum class ViewLine { Load, Ask, Start, Finish, Fail, Script };
// How every line of that kind from that view starts: "ask 2 page ".
std::string viewLineStart(ViewLine line, int screen, ViewRole view);

// load N VIEW "URL" [app-header]
std::string load(int screen, ViewRole view, const UrlRequest& request);
// ask N VIEW TYPE "URL" allow|deny
std::string ask(int screen, ViewRole view, NavigationType type, std::string_view url, bool allowed);
// start N VIEW "URL", finish N VIEW "URL", fail N VIEW "URL"
std::string start(int screen, ViewRole view, std::string_view url);
std::string finish(int screen, ViewRole view, std::string_view url);
std::string fail(int screen, ViewRole view, std::string_view url);
// script N VIEW "TEXT"
std::string script(int screen, ViewRole view, std::string_view text);

}  // namespace platform::trace
